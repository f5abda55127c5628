#pragma once
// The room HUD's way to the bonus wheel, with the player's spins as a badge. Hidden while the
// configuration has no usable wheel.
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

namespace engine {
class GameObject;
class UIButton;
class UILabel;
}  // namespace engine
class Player;

class BonusWheelButton : public engine::Behaviour {
public:
    engine::Ref<engine::UIButton> button;
    engine::Ref<engine::UILabel> spinsLabel;
    engine::Ref<engine::GameObject> spinsView;

    void UpdateView();
    void LoadGame();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Player* player = nullptr;
    engine::Subscription changed_;
};
