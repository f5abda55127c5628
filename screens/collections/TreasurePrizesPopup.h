#pragma once
// The collections popup: prizes, puzzles, upgrades and treasure behind a row of header toggles.
// Whoever opens it spawns it, shows it and then names the tab to come up (SelectTab).
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "popups/AnimatorPopup.h"

namespace engine {
class UIToggle;
}
class TabPrizes;
class TabPuzzles;
class TabTreasure;
class TabUpgrades;

struct HeaderButtons {
    engine::Ref<engine::UIToggle> Treasure, Prizes, Puzzles, Upgrades;
};

class TreasurePrizesPopup : public AnimatorPopup {
public:
    enum class Tab { Prizes = 0, Puzzles = 1, Upgrades = 2, Treasure = 3 };

    HeaderButtons buttons;
    engine::Ref<TabPrizes> tabPrizes;
    engine::Ref<TabPuzzles> tabPuzzles;
    engine::Ref<TabUpgrades> tabUpgrades;
    engine::Ref<TabTreasure> tabTreasure;

    PopupType GetPopupType() const override { return PopupType::TreasurePrizesPuzzles; }
    void Show() override;
    // Stored for the next showing; applied at once while the popup shows.
    void SelectTab(Tab tab);
    Tab CurrentTab() const { return currentTab; }

    // Spawns the popup, shows it (queued or at once) and asks for the tab: every opener's way.
    static TreasurePrizesPopup* Open(Tab tab, bool queue);

protected:
    void OnCreated() override;
    void Start() override;
    void OnDestroy() override;

private:
    Tab currentTab = Tab::Prizes;
    engine::Subscription hided_;
};
