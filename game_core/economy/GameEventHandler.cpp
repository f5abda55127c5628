/*
 * Turns events from the table, the popups and the shop into changes of the player's coins, gold,
 * experience and shake count. Awake subscribes the handlers, and most of them end in AddCoin or
 * AddGold or repeat the same steps. Where a method changes a balance and also raises an event, the
 * change comes first, so listeners that read the player see the new balance. Sums go through
 * AddClamped so that they cannot wrap.
 */
#include "game_core/economy/GameEventHandler.h"

#include "framework/MathUtility.h"
#include "framework/startup/ScenesManager.h"
#include "framework/Utiltity/EventUtility.h"
#include "game_core/player/Player.h"
#include "framework/EnumNames.h"
#include "game_core/table/Collector.h"
#include "game_core/table/NextInTimer.h"
#include "game_core/table/TapZone.h"
#include "offers/banners/SideBannerBigPopup.h"
#include "popups/greetings/LevelUpPopup.h"
#include "popups/rewards/RewardOfVideo.h"
#include "popups/rewards/SecretBoxPopup.h"
#include "popups/greetings/WelcomePopup.h"
#include "screens/boosts/BoostProduct.h"
#include "screens/score/ScoreGoldMessage.h"
#include "screens/hud/ShakeWidget.h"
#include "services/analytics/Analytic.h"
#include "store/ShopPopup.h"

using Utiltity::EventUtility;

void GameEventHandler::AddCoin(SourceNewCoins source, int amount) {
    Player* player = Player::Instance();
    player->SetCoins(MathUtility::AddClamped(player->Coins(), amount, 0));
    // The event carries the requested amount, even if clamping made the real change smaller.
    EventUtility::Rise(AddedCoins, AddedCoinsParams(amount, source));
}

void GameEventHandler::AddGold(int amount, const std::string& context, AcquisitionType currencyType) {
    Player* player = Player::Instance();
    player->SetGold(MathUtility::AddClamped(player->Gold(), amount, 0));
    // Reported after SetGold, so the last value is the balance that includes the new gold.
    Analytic::ItemAcquired(currencyType, context, static_cast<float>(amount), "GoldBars",
                           static_cast<float>(player->Gold()));
    EventUtility::Rise(AddGolds, amount);
}

// The Coins field holds the whole new balance here, not an addition; the CheatPanel source is what
// tells the two apart. The player is not changed, since RulecoreAdapter has already stored the
// balance.
void GameEventHandler::RiseSetCoins(int amount) {
    EventUtility::Rise(AddedCoins, AddedCoinsParams(amount, SourceNewCoins::CheatPanel));
}

// Announces a change that the caller has already stored. The amount may be negative, as when
// RulecoreAdapter lowers the gold.
void GameEventHandler::RiseAddedGolds(int amount) { EventUtility::Rise(AddGolds, amount); }

// Unlike the two methods above, this one changes the player itself, so a caller must not add the
// experience beforehand or it counts twice.
void GameEventHandler::RiseAddXp(int newAmount) {
    Player* player = Player::Instance();
    player->SetXp(MathUtility::AddClamped(player->Xp(), newAmount, 0));
    EventUtility::Rise(OnAddedXp, AddXpParams(newAmount));
}

// Looks the player up again when the kept reference is empty, so a player created after Awake is
// still found.
Player& GameEventHandler::player() {
    if (Player* p = player_.Get()) return *p;
    player_ = Player::Instance();
    return *player_;  // no player throws: the hub needs one
}

void GameEventHandler::Awake() {
    player_ = Player::Instance();
    using Tollgrove::Entity::Gift;
    subscriptions_ += Tollgrove::Manager::Collector::OnGotObject.Subscribe(
        [this](Tollgrove::Manager::Collector*, Gift* gift) { GotObject(gift); });
    subscriptions_ += TapZone::UserDroppedCoin.Subscribe([this] { UserDroppedCoin(); });
    subscriptions_ += NextInTimer::AddedCounsByTime.Subscribe([this](int amount) { AddedCoinsByTime(amount); });
    subscriptions_ += Gift::OnDisappeared.Subscribe([this](Gift* gift) { GiftDisappeared(gift); });
    subscriptions_ += ScoreGoldMessage::ScoreGoldMessageAnimationTrigger.Subscribe(
        [this](const ScoreGoldMessageAnimationTriggerParams& p) { ScoreGoldArrived(p.Amount); });
    subscriptions_ += ShakeWidget::OnShakeUpdate.Subscribe([this](int count) { ShakeUpdated(count); });
    subscriptions_ += BoostProduct::PurchasedProduct.Subscribe([this](const PurchasedProductParams& p) { BoostPurchased(p); });
    subscriptions_ += SideBannerBigPopup::PurchasedProductOffer.Subscribe(
        [this](const PurchasedProductParams& p) { BannerPurchased(p); });
    subscriptions_ += ShopPopup::WasPurchase.Subscribe([this](const PurchasedProductParams& p) { WasPurchase(p); });
    subscriptions_ += LevelUpPopup::RewardCollected.Subscribe(
        [this](const Tollgrove::Config::LevelUp& previous) { LevelUpRewardCollected(previous); });
    subscriptions_ += SecretBoxPopup::SecretBoxReward.Subscribe(
        [this](const Tollgrove::Popups::Reward& reward) { SecretBoxReward(reward); });
    subscriptions_ += RewardOfVideo::FreeStuffCollected.Subscribe(
        [this](const Tollgrove::Popups::Reward& reward) { FreeStuffCollected(reward); });
    subscriptions_ += WelcomePopup::CollectRegenCoins.Subscribe(
        [this](const Tollgrove::Popups::Reward& reward) { CollectRegenCoins(reward); });
}

// The events are static and can outlive this object, and the handlers capture this, so the
// subscriptions must end here.
void GameEventHandler::OnDestroy() { subscriptions_.Clear(); }

void GameEventHandler::Start() {
    ScenesManager* scenes = ScenesManager::Instance();
    // The player_ test comes before player(), which would throw without a player; then the scene
    // simply starts unmarked.
    if (scenes && scenes->IsGame() && player_.Get()) player().Statistic().WasInGame = true;
}

void GameEventHandler::UserDroppedCoin() {
    Player& p = player();
    p.SetCoins(MathUtility::AddClamped(p.Coins(), -1, 0));
    EventUtility::Rise(OnRemovedCoins, 1);
    // The balance is read again after OnRemovedCoins, so a listener that hands out coins there
    // keeps OnCoinsEnded from being raised. Dropping the last coin raises both events, the removal
    // first.
    if (p.Coins() <= 0) {
        p.SetCoins(0);
        EventUtility::Rise(OnCoinsEnded);
    }
}

void GameEventHandler::GotObject(Tollgrove::Entity::Gift* gift) {
    if (!gift) return;
    Player& p = player();
    // A balance set near the top of the range (a push command, the cheat panel) must not wrap.
    p.SetCoins(MathUtility::AddClamped(p.Coins(), gift->Amount, 0));
    // Passes the object itself, so listeners get its Amount as Coins and can also reach the
    // object.
    EventUtility::Rise(AddedCoins, AddedCoinsParams(gift, SourceNewCoins::GotObject));
    // Returning here means an XP object pays its coins now but no experience; adding it here as
    // well would count it twice once it arrives.
    if (gift->Sort == Tollgrove::Enums::Sort::XP) return;  // its experience flies to the XP bar later
    p.SetXp(MathUtility::AddClamped(p.Xp(), gift->Experience, 0));
    EventUtility::Rise(OnAddedXp, AddXpParams(gift->Experience));
}

void GameEventHandler::AddedCoinsByTime(int amount) { AddCoin(SourceNewCoins::ElapsedTime, amount); }

void GameEventHandler::GiftDisappeared(Tollgrove::Entity::Gift* gift) { player().RemoveGift(gift); }

// There is no test for zero, so AddedCoins is raised even when the reward holds no coins.
void GameEventHandler::CollectRegenCoins(const Tollgrove::Popups::Reward& reward) {
    AddCoin(SourceNewCoins::Reward, reward.Coins);
}

// Coins and gold are paid independently, so a bundle holding both raises both events. Gold is
// reported as Premium here, while the other rewards in this class report it as Soft.
void GameEventHandler::WasPurchase(const PurchasedProductParams& params) {
    if (params.Reward.Coins > 0) AddCoin(SourceNewCoins::Reward, params.Reward.Coins);
    if (params.Reward.Golds > 0) AddGold(params.Reward.Golds, "Purchase", AcquisitionType::Premium);
}

// Pays from the level data passed with the event and does not look at the player's current level.
void GameEventHandler::LevelUpRewardCollected(const Tollgrove::Config::LevelUp& previous) {
    if (previous.Coin > 0) AddCoin(SourceNewCoins::Reward, previous.Coin);
    if (previous.Gold > 0) AddGold(previous.Gold, "LevelUp", AcquisitionType::Soft);
}

void GameEventHandler::SecretBoxReward(const Tollgrove::Popups::Reward& reward) {
    if (reward.Golds > 0) AddGold(reward.Golds, "SecretBox", AcquisitionType::Soft);
    if (reward.Coins > 0) AddCoin(SourceNewCoins::Reward, reward.Coins);
}

// Pays up to three parts, each with its own event; a part that is zero is skipped. Experience
// follows the same steps as RiseAddXp.
void GameEventHandler::FreeStuffCollected(const Tollgrove::Popups::Reward& reward) {
    if (reward.Coins != 0) AddCoin(SourceNewCoins::Reward, reward.Coins);
    if (reward.Golds != 0) AddGold(reward.Golds, "RewardedVideo", AcquisitionType::Soft);
    if (reward.Experience > 0) {
        Player& p = player();
        p.SetXp(MathUtility::AddClamped(p.Xp(), reward.Experience, 0));
        EventUtility::Rise(OnAddedXp, AddXpParams(reward.Experience));
    }
}

// Reward.Golds is the price here, not a gain. A price of zero leaves early, so something free is
// neither reported as spending nor announced.
void GameEventHandler::SpendGold(const PurchasedProductParams& params, const std::string& context) {
    int golds = params.Reward.Golds;
    if (golds == 0) return;
    Player& p = player();
    Analytic::ItemSpent(AcquisitionType::Soft, context + std::string(EnumText::Of(params.Reward.Booster)),
                        static_cast<float>(golds), "GoldBars", static_cast<float>(p.Gold()));
    // Widened before the minus sign, because negating the smallest int would overflow. The event
    // below carries the price as it was given, without the minus.
    p.SetGold(MathUtility::AddClamped(p.Gold(), -static_cast<long long>(golds), 0));
    EventUtility::Rise(RemoveGolds, golds);
}

// Adds gold when the score message's animation triggers it. Unlike AddGold it raises no AddGolds
// event, so listeners of that event do not hear of gold won on the table.
void GameEventHandler::ScoreGoldArrived(int amount) {
    Player& p = player();
    p.SetGold(MathUtility::AddClamped(p.Gold(), amount, 0));
    Analytic::ItemAcquired(AcquisitionType::Soft, "Table", static_cast<float>(amount), "GoldBars",
                           static_cast<float>(p.Gold()));
}

// The value is the new count and replaces the old one; it is not added to it.
void GameEventHandler::ShakeUpdated(int amount) { player().SetShake(amount); }
