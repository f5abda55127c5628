/*
 * Carries out a shake in one Update call: the level picks a row of strengths, the ShakeImpl gives
 * the direction and extra force, and the cameras and table bodies receive them. A routine on the
 * host then waits for the bodies to settle and raises the finish event. The shared parameters link
 * both halves, since the logic object need not live until the end.
 */
#include "game_core/table/shake/ShakeItUniversalLogic.h"

#include <string>

#include "framework/MathUtility.h"
#include "game_core/audio/AudioManager.h"
#include "game_core/Const.h"
#include "game_core/features/FeatureService.h"
#include "game_core/player/Player.h"
#include "game_core/table/coins/Gift.h"
#include "game_core/table/shake/IShake.h"
#include "game_core/table/shake/ShakeCamera.h"
#include "platform/engine/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/RendererComponent.h"
#include "platform/sdk/DeviceServices.h"

namespace Tollgrove::Infrastructure {

namespace {
float side() { return MathUtility::SelectRandomValue(Const::Game::DirectionX); }
}  // namespace

engine::Vector3 ShakeWidgetImpl::GetDirection(float force) { return {side() * force, 0, -force}; }
float ShakeWidgetImpl::GetAdditionalForce() { return FeatureService::GetValue(FeatureType::ShakeUser); }

engine::Vector3 CoinGoldMegaShakeImpl::GetDirection(float force) {
    // Only the sideways and forward parts grow with the force; the lift stays the same at every
    // level.
    return {side() * force, Const::Game::DirectionY, -force};
}
float CoinGoldMegaShakeImpl::GetAdditionalForce() { return FeatureService::GetValue(FeatureType::ShakeCoin); }

}  // namespace Tollgrove::Infrastructure

namespace Tollgrove::Utility {

// A layer without an entry trembles at the full amount, factor 1.
float ShakeUtility::GetFactorByLayer(int layer) {
    auto it = Const::Game::ShakeValues.find(layer);
    return it != Const::Game::ShakeValues.end() ? it->second : 1.0f;
}

}  // namespace Tollgrove::Utility

namespace Minigames::CoinPusher::Logics {

namespace {

struct Row {
    float force, amountShake, timeShake;
};

Row rowOf(int level) {
    switch (level) {
        case 2: return {1.0f, 0.2f, 0.3f};
        case 3: return {1.3f, 0.25f, 0.4f};
        // Level 1 and any level outside 2 and 3 get the weakest row.
        default: return {0.7f, 0.165f, 0.2f};
    }
}

// Bodies that are not visible are left out, so one moving out of sight does not delay the finish.
// A null player counts as at rest.
bool anyMoving(Player* player) {
    if (!player) return false;
    for (const auto& ref : player->AllCoins) {
        Tollgrove::Entity::Gift* gift = ref.Get();
        if (!gift) continue;
        engine::RendererComponent* renderer = gift->GetRenderer();
        engine::Rigidbody* body = gift->GetRigidbody();
        if (renderer && renderer->IsVisible() && body && !body->IsSleeping()) return true;
    }
    return false;
}

// Both parameters are taken by value, so the suspended routine keeps the shake's parameters alive
// and notices through the reference when the player is gone. The time limit is in game time.
engine::Routine waitForRest(std::shared_ptr<ShakeItParam> param, engine::Ref<Player> player) {
    const double until = engine::Time::GameTime() + ShakeItUniversalLogic::LONGEST_WAIT;
    while (anyMoving(player.Get()) && engine::Time::GameTime() < until) co_await engine::NextFrame();
    param->RiseShakeFinished();
}

}  // namespace

ShakeItUniversalLogic::ShakeItUniversalLogic(std::shared_ptr<ShakeItParam> param, Player* player)
    : param_(std::move(param)), player_(player) {}

void ShakeItUniversalLogic::Update() {
    const Row r = rowOf(param_->Level);
    const float extra = param_->ShakeImpl ? param_->ShakeImpl->GetAdditionalForce() : 1.0f;
    for (const auto& ref : param_->Shakes)
        if (ShakeCamera* shake = ref.Get())
            shake->ShakeIt(r.timeShake,
                           r.amountShake * Tollgrove::Utility::ShakeUtility::GetFactorByLayer(shake->gameObject()->Layer()));
    if (player_ && param_->ShakeImpl) {
        for (const auto& ref : player_->AllCoins) {
            Tollgrove::Entity::Gift* gift = ref.Get();
            engine::Rigidbody* body = gift ? gift->GetRigidbody() : nullptr;
            if (!body) continue;
            // The direction is asked for anew for each body, so the sideways lean can differ
            // between them; direction_ keeps the last one. With an extra force of 1, level 3
            // passes 1.3.
            direction_ = param_->ShakeImpl->GetDirection(extra * r.force);
            // Scaling the impulse by mass gives the same change of speed to light and heavy
            // bodies: one of mass 1.5 gets 1.5 times the impulse of one of mass 1.
            body->AddForce(direction_ * body->Mass(), engine::ForceMode::Impulse);
        }
    }
    if (player_ && player_->Info && player_->Settings().Vibration) engine::DeviceServices::Vibrate();
    AudioManager::PlaySound(std::string(ShakeSound) + std::to_string(param_->Level), 1.0f);
    // The start is raised before the routine begins, because the routine can raise the finish on
    // its first check if nothing moves.
    param_->RiseShakeStarted();
    if (engine::Behaviour* host = param_->Host.Get())
        host->StartRoutine(waitForRest(param_, engine::Ref<Player>(player_)));
    else
        param_->RiseShakeFinished();
}

}  // namespace Minigames::CoinPusher::Logics
