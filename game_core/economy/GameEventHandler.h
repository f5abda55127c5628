#pragma once
// The economy hub: turns table events (a dropped coin, a collected object, a regenerated coin, an
// object gone) and reward events into balance changes on Player, and re-raises the changes as
// its static events for the HUD counters, the tap zone and the out-of-coins popup.
#include <string>

#include "game_core/economy/AddXpParams.h"
#include "game_core/economy/AddedCoinsParams.h"
#include "game_core/player/LevelUp.h"
#include "game_core/economy/PurchasedProductParams.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "popups/rewards/Reward.h"
#include "services/analytics/AcquisitionType.h"

class Player;

class GameEventHandler : public engine::Behaviour {
public:
    inline static engine::Event<int> OnRemovedCoins;
    inline static engine::Event<> OnCoinsEnded;
    inline static engine::Event<const AddXpParams&> OnAddedXp;
    inline static engine::Event<const AddedCoinsParams&> AddedCoins;
    inline static engine::Event<int> AddGolds;
    inline static engine::Event<int> RemoveGolds;

    static void AddCoin(SourceNewCoins source, int amount);
    static void AddGold(int amount, const std::string& context, AcquisitionType currencyType);
    // Shows a new coin balance (source CheatPanel); no balance changes.
    static void RiseSetCoins(int amount);
    // Shows a gold-bar change; no balance changes.
    static void RiseAddedGolds(int amount);
    static void RiseAddXp(int newAmount);

    // What each event does; the hub subscribes them to the raisers' static events.
    void UserDroppedCoin();
    void GotObject(Tollgrove::Entity::Gift* gift);
    void AddedCoinsByTime(int amount);
    void GiftDisappeared(Tollgrove::Entity::Gift* gift);
    void CollectRegenCoins(const Tollgrove::Popups::Reward& reward);
    void WasPurchase(const PurchasedProductParams& params);
    void LevelUpRewardCollected(const Tollgrove::Config::LevelUp& previous);
    void SecretBoxReward(const Tollgrove::Popups::Reward& reward);
    void FreeStuffCollected(const Tollgrove::Popups::Reward& reward);
    void BoostPurchased(const PurchasedProductParams& params) { SpendGold(params, "Shop_"); }
    void BannerPurchased(const PurchasedProductParams& params) { SpendGold(params, "Banner_"); }
    void ScoreGoldArrived(int amount);
    void ShakeUpdated(int amount);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void SpendGold(const PurchasedProductParams& params, const std::string& context);
    Player& player();

    engine::Ref<Player> player_;
    engine::SubscriptionSet subscriptions_;
};
