#pragma once
// Starts a count on the counter's own animator, with the gold-bar counter's sound.
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace engine {
class Animator;
}
class PercentOfScoreLabel;

class PercentOfScoreLabelAnimator : public engine::Behaviour {
public:
    static constexpr const char* IncrementTrigger = "Increment";
    void Play(int from, int to);

protected:
    void Start() override;

private:
    void Take();
    engine::Ref<engine::Animator> anim_;
    engine::Ref<PercentOfScoreLabel> percent_;
};
