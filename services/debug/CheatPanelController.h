#pragma once
// The debug buttons of a lobby or room: once debug mode is unlocked, one opens the cheat panel and
// one shows the prize list; the cheat panel's frame-rate switch shows or hides the counter.
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

namespace engine {
class GameObject;
class UIButton;
}  // namespace engine
class ViewPrizes;
class ViewCoins;

class CheatPanelController : public engine::Behaviour {
public:
    // Set by the content.
    engine::Ref<engine::GameObject> fpsCounter;
    engine::Ref<engine::UIButton> cheatPanelButton, prizesButton;
    engine::Ref<ViewPrizes> debugPrizesView;
    // The room's row of debug buttons; none in the lobby. It needs no unlock: left Ctrl + D toggles
    // it, and so does a button of the debug window once that shows.
    engine::Ref<ViewCoins> debugCoinsView;
    static constexpr const char* DropButtonsKey = "d";

    void EnableButtons(bool enabled);
    bool ButtonsEnabled() const { return buttonsEnabled; }
    void CheatPanelButton_OnClick();
    void PrizesButton_OnClick();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Draw();
    bool buttonsEnabled = false;
    engine::SubscriptionSet subscriptions;
    int overlay_ = 0;
};
