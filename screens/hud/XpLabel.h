#pragma once
// The HUD's XP number: shows a drop or a rise of one at once and counts larger rises up; a rise
// during a running count continues from the number on screen.
#include "platform/engine/Routine.h"
#include "screens/hud/HudNumberLabel.h"

namespace engine {
class Animator;
}
class PercentOfScoreLabel;

class XpLabel : public HudNumberLabel {
public:
    static constexpr const char* PercentOfScoreLabelAnim = "PercentOfScoreLabel";
    static constexpr const char* EmptyAnim = "Empty";
    static constexpr const char* IncrementTrigger = "Increment";
    static constexpr const char* XpLog = "New Value = {0}, remainder = {1}, current = {2}, playing anim = {3}";

    void OnChangedBar(int value);
    void StartAnimation(int current, int end);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine RestartAnimation(int end);

    engine::Ref<PercentOfScoreLabel> percentOfScore_;
    engine::Ref<engine::Animator> animator_;
    engine::Subscription changedBar_;
};
