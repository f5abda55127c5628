/*
 * Links the mega coin to the pusher's stroke through three static events. A dropped coin sets the
 * longer stroke at once in usual mode or queues its percent in amounts_; the far end resets the
 * mover, and the following StartMoving takes one queued percent.
 */
#include "game_core/table/PusherAnimationMover.h"

#include "framework/log/Logger.h"
#include "game_core/audio/AudioManager.h"
#include "game_core/features/FeatureService.h"
#include "game_core/table/coins/CoinMegaThrongle.h"
#include "game_core/table/coins/MegaThrongleEffect.h"
#include "game_core/table/PusherMover.h"
#include "game_core/table/Spawner.h"

namespace Tollgrove::Pusher {

void PusherAnimationMover::Awake() {
    mover_ = GetComponent<PusherMover>();
    effect_ = GetComponent<MegaThrongleEffect>();
    subscriptions_ += Entity::CoinMegaThrongle::DroppedMegaThrongle.Subscribe([this] { DropeedMegaThrongle(); });
    subscriptions_ += PusherMover::LongPullOutMax.Subscribe([this] { OnLongPullOutMax(); });
    subscriptions_ += PusherMover::StartMoving.Subscribe([this] { OnStartMoving(); });
}

// The events are static and the handlers capture this, so they must not outlive the object.
void PusherAnimationMover::OnDestroy() { subscriptions_.Clear(); }

void PusherAnimationMover::DropeedMegaThrongle() {
    float p = FeatureService::GetValue(FeatureType::PusherDistance);
    Logger::LogFormat(AnimationLog, p);
    PusherMover* mover = mover_.Get();
    if (!mover) return;
    if (mover->IsUsualMode()) mover->SetMegaDistance(p);
    else amounts_.push_back(p);
}

void PusherAnimationMover::CheckDistance() {
    PusherMover* mover = mover_.Get();
    if (!mover || !mover->IsUsualMode() || amounts_.empty()) return;
    float p = amounts_.front();
    amounts_.pop_front();
    mover->SetMegaDistance(p);
}

void PusherAnimationMover::OnLongPullOutMax() {
    // Back to usual mode first, otherwise CheckDistance would refuse the queue at the next
    // StartMoving.
    if (PusherMover* mover = mover_.Get()) mover->ResetMax();
    AudioManager::StopSound(Mega_Throngle_Effect_Activate);
    AudioManager::PlaySound(Mega_Throngle_Pusher_Return, 1.0f);
    StartRoutine(OnFinishedLongMoving(0.3f));
}

engine::Routine PusherAnimationMover::OnFinishedLongMoving(float delay) {
    co_await engine::WaitForSeconds(delay);
    // Fetched after the wait, since the mover may be gone by then; without it or its Point the
    // coins pour at this object's own depth.
    PusherMover* mover = mover_.Get();
    engine::Transform* point = mover ? mover->Point.Get() : nullptr;
    Spawners::Spawner::PourCoins(point ? point->Position().z : transform()->Position().z);
    if (MegaThrongleEffect* effect = effect_.Get()) effect->StopParticleSystem();
}

}  // namespace Tollgrove::Pusher
