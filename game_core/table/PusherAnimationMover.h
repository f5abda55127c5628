#pragma once
// The mega stroke: a collected mega pushing coin lengthens the pusher's next forward stroke by
// the pusher-distance upgrade's percent; at its far end coins are poured and the stroke returns
// to usual. Mega coins collected meanwhile wait in a queue, one stroke each.
#include <deque>

#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"

class PusherMover;
class MegaThrongleEffect;

namespace Tollgrove::Pusher {

class PusherAnimationMover : public engine::Behaviour {
public:
    inline static const char* AnimationLog = "Distance {0}";
    inline static const char* Mega_Throngle_Effect_Activate = "Mega_Throngle_Effect_Activate";
    inline static const char* Mega_Throngle_Pusher_Return = "Mega_Throngle_Pusher_Return";

    void DropeedMegaThrongle();
    void OnLongPullOutMax();
    void OnStartMoving() { CheckDistance(); }
    void CheckDistance();
    size_t Pending() const { return amounts_.size(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine OnFinishedLongMoving(float delay);

    engine::Ref<PusherMover> mover_;
    engine::Ref<MegaThrongleEffect> effect_;
    std::deque<float> amounts_;
    engine::SubscriptionSet subscriptions_;
};

}  // namespace Tollgrove::Pusher
