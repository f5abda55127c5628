/*
 * Gives coins their shared spawn and landing behaviour. OnSpawned runs Gift's part, then the
 * virtual AttachTrail, then the sound, so a subclass can change how the trail is held without
 * redoing the rest.
 */
#include "game_core/table/coins/Coin.h"

#include "framework/MathUtility.h"
#include "game_core/audio/AudioManager.h"
#include "game_core/audio/CoinPusherUtility.h"
#include "game_core/table/Spawner.h"
#include "platform/physics/Rigidbody.h"

namespace Tollgrove::Entity {

engine::Vector3 Coin::GetRotation() { return {0, static_cast<float>(MathUtility::GetRandom(-30, 30)), 0}; }

void Coin::OnSpawned() {
    Gift::OnSpawned();
    AttachTrail();
    AudioManager::PlaySound("Booster_Coin_Spawn", 1.0f);
}

void Coin::AttachTrail() { SpawnTrail(); }

engine::Transform* Coin::SpawnTrail() {
    if (trailTemplate.empty()) return nullptr;
    engine::Transform* trail = Spawners::Spawner::Spawn(Spawners::Spawner::PARTICLES, trailTemplate,
                                                        GetTransform()->Position(), engine::Quaternion::identity(),
                                                        true, GetTransform());
    // An effect spawns at the origin: put it on the coin it follows.
    if (trail) trail->SetLocalPosition({0, 0, 0});
    return trail;
}

std::string Coin::GetLandedSound() {
    // This is the squared speed: a fall at 3 units per second gives 9, and that is what
    // GetSoundHit receives. A coin without a body counts as still.
    float speed = GetRigidbody() ? GetRigidbody()->Velocity().SqrMagnitude() : 0.0f;
    return CoinPusher::CoinPusherUtility::GetSoundHit(speed);
}

}  // namespace Tollgrove::Entity
