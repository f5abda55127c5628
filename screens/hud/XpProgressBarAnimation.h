#pragma once
// Plays the XP bar's arrival reaction when an XP coin's popup reaches the HUD.
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace engine {
class Animator;
}
class ScoreXpAnimationTriggerParams;

class XpProgressBarAnimation : public engine::Behaviour {
public:
    static constexpr const char* AddXpTrigger = "AddXP";
    void ScoreXpAnimTrigger(const ScoreXpAnimationTriggerParams& params);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Animator> animator_;
    engine::Subscription trigger_;
};
