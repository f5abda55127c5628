#pragma once
// The side walls: a collected walls coin raises them for the walls upgrade's seconds; another
// one while they are up restarts the full count-down, one while they go down raises them again.
#include <string>

#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"

namespace engine {
class Animator;
}

namespace Tollgrove {

class Walls : public engine::Behaviour {
public:
    static constexpr const char* RISE_TRIGGER = "Rise";
    static constexpr const char* LOWER_TRIGGER = "Lower";
    static constexpr const char* DURATION_WALLS = "Duration walls - {0}";

    void Rise();
    bool IsPlaying(const std::string& stateName) const;
    void AnimationRiseStart();
    float Delay() const { return delay_; }
    bool IsWaiting() const { return waiting_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine WaitingPlayingRise();
    engine::Routine Waiting();
    engine::Routine WaitingPlayingLower();
    bool CurrentStateRunning() const;

    engine::Animator* animator_ = nullptr;
    float delay_ = 0;
    bool waiting_ = false;
    engine::Subscription subscription_;
};

}  // namespace Tollgrove
