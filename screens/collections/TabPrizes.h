#pragma once
// The prize tab: every prize of the standard set and of each room, in the four prize colours,
// with the player's count of each. The rows exist only while the popup shows.
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace Bundles {
class Loader;
}
namespace engine {
class GameObject;
class UIButton;
class UIGrid;
class UIScrollBar;
class UIToggle;
}  // namespace engine
class PrizeRows;
class PrizesData;

class TabPrizes : public engine::Behaviour {
public:
    engine::Ref<engine::UIToggle> TabUpgradeButton;
    engine::Ref<engine::UIGrid> Grid;
    const engine::GameObject* itemTemplate = nullptr;
    const engine::GameObject* titleTemplate = nullptr;
    engine::Ref<engine::GameObject> Loading;
    engine::Ref<engine::UIButton> UpgradeButton;
    engine::Ref<engine::UIScrollBar> ScrollBar;
    // The behaviour the build runs on: the popup, so it runs while this page is hidden.
    engine::Behaviour* ContextBehaviour = nullptr;

    TabPrizes();
    ~TabPrizes() override;

    void UpdateView();
    void DestroyItems();
    bool HasItems() const { return hasItems; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Build();
    engine::Routine LoadSection(std::string title, std::shared_ptr<PrizesData> data);
    void CreateSection(const std::string& title, const engine::GameObject* spriteTemplate, const PrizesData& data);

    engine::Ref<PrizeRows> rows;
    bool hasItems = false;
    engine::RoutineHandle build_;
    engine::Ref<engine::Behaviour> buildHost_;
    std::unique_ptr<Bundles::Loader> loader;
    bool initialized = false;
};
