#pragma once
// One sector of the wheel: the icon of its reward and the amount.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "screens/wheel/SectorData.h"

namespace engine {
class Animator;
class GameObject;
class UILabel;
}  // namespace engine

class SectorView : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> coinIcon, goldBarIcon, megaCoinIcon, coinShowerIcon;
    engine::Ref<engine::UILabel> amountLabel;
    SectorData Data;

    void Initialize(const SectorData& data);
    void InitializeType(RewardType type);
    void Activate();
    void Deactivate();
    // The four icons show the one of `type` (shared with the reward display).
    static void ShowIcon(RewardType type, engine::GameObject* coin, engine::GameObject* gold, engine::GameObject* mega,
                         engine::GameObject* shower);

private:
    engine::Animator* GetAnimator();
    engine::Ref<engine::Animator> animator;
};
