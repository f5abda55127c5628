#pragma once
// The magic potion of a completed prize set: it flies to the HUD's prizes button and on into the
// upgrades tab; the popups' input stays blocked from its first flight to just after its second.
#include <memory>
#include <string>

#include "platform/anim/AnimationCurve.h"
#include "platform/engine/Event.h"
#include "screens/score/ScoreMessage.h"

class ScoreMagicPotion : public ScoreMessage {
public:
    static constexpr const char* SCORE_MAGIC_POTION_ANIM = "ScoreMagicPotion";
    static constexpr const char* PROPERTY_PATH = "Container/Coin";
    static constexpr const char* PROP_NAME = "m_LocalPosition.x";
    static constexpr const char* PROP_NAME_Y = "m_LocalPosition.y";

    inline static engine::Event<> PotionAnimationFinished;
    inline static engine::Event<> FlyMagicPotionFinished;

    void Show(const std::string& animationName);
    void RiseEvent(const std::string& arg) override;

protected:
    void OnCreated() override;
    void HiddenBeforeArrival() override;

private:
    std::shared_ptr<engine::AnimationCurve> curve_;
};
