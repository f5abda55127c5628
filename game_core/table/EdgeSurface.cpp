/*
 * Turns collision callbacks into two coin sounds. Enter judges a single hit, while Stay and Exit
 * keep a list of the bodies resting here, whose fastest speed Update hands to SlidingSound
 * together with the two public flags. Anything TableLayers does not call a coin is ignored.
 */
#include "game_core/table/EdgeSurface.h"

#include <algorithm>

#include "game_core/audio/CoinPusherUtility.h"
#include "game_core/table/CoinZone.h"
#include "game_core/table/SlidingSound.h"
#include "game_core/table/TableLayers.h"
#include "platform/physics/Collision.h"

void EdgeSurface::Awake() { rigidbodyList_.reserve(50); }

float EdgeSurface::GetMaxSpeed() const { return SlidingSound::MaxSpeed(rigidbodyList_); }

void EdgeSurface::StopPlaySoundMove() { SlidingSound::Stop(IsPlaying); }

void EdgeSurface::Update() { SlidingSound::Step(IsExistCoin, GetMaxSpeed(), IsPlaying); }

void EdgeSurface::OnCollisionEnter(const engine::Collision& collision) {
    engine::GameObject* other = collision.gameObject();
    if (!TableLayers::IsCoin(other)) return;
    CoinZone* zone = CoinZone::Instance();
    bool inZone = zone && zone->TouchedList.count(other) > 0;
    // A first contact normal within about 26 degrees of +z counts as flat (cos 26 is roughly 0.9).
    // With no CoinZone the coin counts as outside, so a flat hit is silent then too.
    if (collision.contactCount() > 0 && collision.contacts()[0].normal.z > 0.8999f && !inZone) return;
    CoinPusher::CoinPusherUtility::PlaySoundHit(collision.relativeVelocity().SqrMagnitude());
}

void EdgeSurface::OnCollisionStay(const engine::Collision& collision) {
    if (!TableLayers::IsCoin(collision.gameObject())) return;
    engine::Rigidbody* body = collision.rigidbody();
    if (!body) return;
    auto same = [&](auto& r) { return r.Get() == body; };
    // Stay repeats while contact lasts, so the search keeps each body in the list once.
    if (std::none_of(rigidbodyList_.begin(), rigidbodyList_.end(), same)) {
        IsExistCoin = true;
        rigidbodyList_.emplace_back(body);
    }
}

void EdgeSurface::OnCollisionExit(const engine::Collision& collision) {
    if (!TableLayers::IsCoin(collision.gameObject())) return;
    engine::Rigidbody* body = collision.rigidbody();
    auto it = std::find_if(rigidbodyList_.begin(), rigidbodyList_.end(), [&](auto& r) { return r.Get() == body; });
    if (it != rigidbodyList_.end()) rigidbodyList_.erase(it);
    if (rigidbodyList_.empty()) IsExistCoin = false;
}
