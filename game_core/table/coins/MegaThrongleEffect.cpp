/*
 * Counts pending mega strokes: each DroppedMegaThrongle event adds one and each StopParticleSystem
 * call takes one away. The glow follows that count, while the light strike is replayed for every
 * coin.
 */
#include "game_core/table/coins/MegaThrongleEffect.h"

#include "game_core/audio/AudioManager.h"
#include "game_core/table/coins/CoinMegaThrongle.h"
#include "game_core/table/PusherEffect.h"
#include "platform/engine/Templates.h"

void MegaThrongleEffect::Awake() {
    amounts_ = 0;
    subscription_ = Tollgrove::Entity::CoinMegaThrongle::DroppedMegaThrongle.Subscribe([this] { DropedMegaThrongle(); });
}

void MegaThrongleEffect::OnDestroy() { subscription_.Reset(); }

void MegaThrongleEffect::DropedMegaThrongle() {
    amounts_ += 1;
    CreateLight();
    // Only the first pending stroke starts the glow. After two coins the count is 2, and it takes
    // two stops to end it.
    if (amounts_ <= 1)
        if (PusherEffect* effect = Effect.Get()) effect->Play();
    AudioManager::PlaySound("Mega_Throngle_Effect_Activate", 1.0f);
}

void MegaThrongleEffect::CreateLight() {
    if (engine::GameObject* strike = strike_.Get()) {
        // Switching the existing strike off and on restarts it, so no second copy is made.
        strike->SetActive(false);
        strike->SetActive(true);
        return;
    }
    engine::GameObject* light = LightStrike.Get();
    if (!light) return;
    engine::GameObject* copy = engine::Instantiate(light, transform());
    if (!copy) return;
    copy->transform()->SetLocalPosition(light->transform()->LocalPosition());
    copy->transform()->SetLocalEulerAngles(light->transform()->LocalEulerAngles());
    copy->SetActive(true);
    strike_ = copy;
}

void MegaThrongleEffect::StopParticleSystem() {
    // Never goes below zero, so a surplus stop cannot swallow the next coin's count.
    if (amounts_ > 0) amounts_ -= 1;
    if (amounts_ == 0)
        if (PusherEffect* effect = Effect.Get()) effect->Stop();
}
