/*
 * Lists the bodies of coins as they enter and leave a trigger, and each frame passes their top
 * speed to the sliding sound. Enter and exit apply the same coin test, so other objects never
 * touch the lists.
 */
#include "game_core/table/CoinZone.h"

#include <algorithm>

#include "game_core/table/SlidingSound.h"
#include "game_core/table/TableLayers.h"
#include "platform/physics/Collider.h"

void CoinZone::Awake() {
    Singleton<CoinZone>::Awake();
    rigidbodyList_.reserve(50);
}

float CoinZone::GetMaxSpeed() const { return SlidingSound::MaxSpeed(rigidbodyList_); }

void CoinZone::StopPlaySoundMove() { SlidingSound::Stop(IsPlaying); }

void CoinZone::Update() { SlidingSound::Step(IsExistCoin(), GetMaxSpeed(), IsPlaying); }

void CoinZone::OnTriggerEnter(engine::Collider* other) {
    if (!other || !TableLayers::IsCoin(other->gameObject())) return;
    TouchedList.insert(other->gameObject());
    // One entry per entering collider, and each exit takes one out: a body that entered with two
    // colliders stays listed until both have left.
    rigidbodyList_.emplace_back(other->attachedRigidbody());
}

void CoinZone::OnTriggerExit(engine::Collider* other) {
    if (!other || !TableLayers::IsCoin(other->gameObject())) return;
    TouchedList.erase(other->gameObject());
    engine::Rigidbody* body = other->attachedRigidbody();
    auto it = std::find_if(rigidbodyList_.begin(), rigidbodyList_.end(), [&](auto& r) { return r.Get() == body; });
    if (it != rigidbodyList_.end()) rigidbodyList_.erase(it);
}
