/*
 * Turns a press into a coin above the table. The coins-ended and coins-added events keep noCoins_
 * current, and OnPress tests it before asking the limiter for a loaded slot, so a player without
 * coins gets the popup rather than the refusal sound.
 */
#include "game_core/table/TapZone.h"

#include "framework/log/Logger.h"
#include "framework/Utiltity/EventUtility.h"
#include "game_core/audio/AudioManager.h"
#include "game_core/Const.h"
#include "game_core/features/FeatureService.h"
#include "game_core/economy/GameEventHandler.h"
#include "game_core/player/Player.h"
#include "game_core/table/coins/CoinLimiterManager.h"
#include "game_core/table/Spawner.h"
#include "game_core/table/TablePopups.h"
#include "platform/ui/UICamera.h"

void TapZone::Awake() {
    subscriptions_ += GameEventHandler::OnCoinsEnded.Subscribe([this] { CoinsEnded(); });
    subscriptions_ += GameEventHandler::AddedCoins.Subscribe([this](const AddedCoinsParams& p) { AddedCoins(p); });
}

// The handlers capture this, so they must not outlive the object.
void TapZone::OnDestroy() { subscriptions_.Clear(); }

// The events tell of changes, so a player who starts with no coins has to be caught here.
void TapZone::Start() {
    if (Player* player = Player::Instance(); player && player->Coins() <= 0) noCoins_ = true;
    coinLimiterManager_ = Tollgrove::Manager::CoinLimiterManager::Instance();
    sound_ = Const::GetSoundName(ElementType::Coin, ElementEvent::Drop);
}

void TapZone::OnPress(bool pressed) {
    if (!pressed) return;
    engine::Vector3 point = engine::UICamera::lastWorldPosition;
    // Both ends count as inside: 1.9 passes, 1.91 is ignored without a sound.
    if (point.z < -1.9f || point.z > 1.9f) return;
    if (noCoins_) {
        if (TablePopups::ShowOutOfCoins) TablePopups::ShowOutOfCoins();
        else if (!reportedNoPopups_) Logger::LogError("No popup manager for the out-of-coins popup", "THRONGLE");
        reportedNoPopups_ = true;
        return;
    }
    auto* limiter = coinLimiterManager_.Get();
    if (!limiter || !limiter->HasCoinToDrop()) {
        AudioManager::PlaySound("CoinCantDrop", 1.0f);
        return;
    }
    AudioManager::PlaySound(sound_, 1.0f);
    auto sort = FeatureService::CheckFeatureChance(FeatureType::SilverCoinFromSimpleCoin) ? Tollgrove::Enums::Sort::Silver
                                                                                           : Tollgrove::Enums::Sort::Simple;
    // The press gives x and z; the height is fixed at 2.5.
    Tollgrove::Spawners::Spawner::SpawnCoin("Coin", sort, {point.x, 2.5f, point.z}, true);
    Utiltity::EventUtility::Rise(UserDroppedCoin);
    // Empties a slot of the kind found loaded above, so one press uses up one slot.
    limiter->DropCoin();
}
