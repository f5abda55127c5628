/*
 * Handles the coin's spin, its falling effect and its first landing. AttachTrail fills falling_ at
 * spawn, and the first touch that counts stops the effect, hands it back to the particle pool's
 * transform and empties the reference. wasFirstCollistionEnter_ keeps later touches from repeating
 * the touch effect, shake and sound.
 */
#include "game_core/table/coins/CoinGoldMega.h"

#include "game_core/audio/AudioManager.h"
#include "game_core/player/Player.h"
#include "game_core/table/shake/IShake.h"
#include "game_core/table/shake/ShakeCamera.h"
#include "game_core/table/shake/ShakeItUniversalLogic.h"
#include "game_core/table/Spawner.h"
#include "platform/engine/Engine.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace Tollgrove::Entity {

namespace {
constexpr int kCoinLayer = 20;
}

void CoinGoldMega::OnSpawned() {
    Coin::OnSpawned();
    if (GetRigidbody()) GetRigidbody()->AddTorque({0, 2, 0}, engine::ForceMode::Impulse);
}

void CoinGoldMega::AttachTrail() {
    // A coin respawned before any touch still holds its effect, so no second one is added.
    if (!falling_.Get()) falling_ = SpawnTrail();
}

void CoinGoldMega::OnCollisionEnter(const engine::Collision& collision) {
    if (wasFirstCollistionEnter_) return;
    engine::GameObject* other = collision.gameObject();
    if (!other) return;
    // Either tag or the coin layer is enough. Other objects return before the flag is set, so the
    // real landing still counts afterwards.
    if (!other->CompareTag("TableCollider") && !other->CompareTag("Edge") && other->Layer() != kCoinLayer) return;
    wasFirstCollistionEnter_ = true;
    if (engine::Transform* effect = falling_.Get()) {
        if (auto* ps = effect->gameObject()->GetComponent<engine::ParticleSystem>()) ps->Stop();
        // Left as a child, the effect would keep moving with the coin.
        effect->SetParent(Spawners::Spawner::GetTransformByPool(Spawners::Spawner::PARTICLES));
        falling_.Reset();
    }
    if (!TouchTemplate.empty()) {
        // A collision without contact points falls back to the coin's own position.
        engine::Vector3 at = collision.contactCount() > 0 ? collision.contacts()[0].point : GetTransform()->Position();
        // An effect spawns at the origin: move it to the touch.
        if (engine::Transform* touch = Spawners::Spawner::Spawn(Spawners::Spawner::PARTICLES, TouchTemplate, at,
                                                                engine::Quaternion::identity(), true))
            touch->SetPosition(at);
    }
    // The landing shakes the table.
    auto param = std::make_shared<Minigames::CoinPusher::Logics::ShakeItParam>();
    param->Level = 3;
    param->Host = this;
    for (ShakeCamera* s : engine::Engine::FindObjectsOfType<ShakeCamera>(true)) param->Shakes.emplace_back(s);
    param->ShakeImpl = std::make_shared<Infrastructure::CoinGoldMegaShakeImpl>();
    Minigames::CoinPusher::Logics::ShakeItUniversalLogic(param, Player::Instance()).Update();
    AudioManager::PlaySound("Coin_Gold_Mega_Touch_Table", 1.0f);
}

}  // namespace Tollgrove::Entity
