/*
 * Keeps purchases that were paid for but not yet granted, as a JSON list in the player's saved
 * properties. Record appends an entry with its amounts and writes the save; Grant and GrantAll go
 * through Pay, which removes an entry, gives the reward and saves again. The amounts come from an
 * earlier Expect or else from the shop settings, and a feature upgrade is looked up by product.
 * Without a player record nothing can be recorded or paid.
 */
#include "store/PurchaseLedger.h"

#include <map>

#include "framework/log/Logger.h"
#include "framework/log/LoggerGroups.h"
#include "framework/EnumNames.h"
#include "game_core/features/FeatureService.h"
#include "game_core/features/FeatureType.h"
#include "game_core/flow/GameContext.h"
#include "game_core/economy/GameEventHandler.h"
#include "game_core/player/GameInfoHelper.h"
#include "game_core/flow/GameSettings.h"
#include "game_core/player/Player.h"
#include "platform/data/Json.h"
#include "services/analytics/AcquisitionType.h"

namespace {

// Rewards announced by Expect, by product id. They live in memory only and end with the run, which
// is why Record copies them into the saved entry.
std::map<std::string, Tollgrove::Popups::Reward>& expected() {
    static std::map<std::string, Tollgrove::Popups::Reward> e;
    return e;
}

GameInfo* SavedRecord() {
    Player* player = Player::Instance();
    return player && player->Info ? player->Info.get() : nullptr;
}

engine::Json& List(GameInfo& info) {
    engine::Json& list = info.Properties[PurchaseLedger::KEY];
    // A missing or damaged value becomes an empty array, so callers can append and index without
    // checking. The reference points into the record itself.
    if (!list.is_array()) list = engine::Json::array();
    return list;
}

PurchaseLedger::Entry FromJson(const engine::Json& j) {
    PurchaseLedger::Entry e;
    e.ProductId = j.value("ProductId", "");
    e.Transaction = j.value("Transaction", "");
    e.Source = j.value("Source", "");
    e.Coins = j.value("Coins", 0);
    e.Golds = j.value("Golds", 0);
    e.Feature = j.value("Feature", "");
    return e;
}

// A name's position in Names is taken as the enum value, so the two must keep the same order.
void RaiseFeature(const std::string& name) {
    const auto& names = EnumNames<FeatureType>::Names;
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] != name) continue;
        auto type = static_cast<FeatureType>(i);
        if (FeatureService::IsMaxLevel(type))
            Logger::LogErrorFormat("A paid upgrade of {0} found it at its top level", LoggerGroups::BILLING, name);
        else FeatureService::IncreaseLevel(type);
        return;
    }
    Logger::LogErrorFormat("A paid upgrade names no feature: {0}", LoggerGroups::BILLING, name);
}

// A shop pack's amount from the current settings.
Tollgrove::Popups::Reward ShopReward(const std::string& productId) {
    const auto& settings = GameContext::GameSettings();
    if (!settings || !settings->Shop) return {};
    // Coin packs are searched before gold packs and the first match wins; a product in neither
    // list gives a zero reward.
    for (const auto& pack : settings->Shop->Coins)
        if (pack.ProductId == productId) return {pack.Amount, 0, 0};
    for (const auto& pack : settings->Shop->Golds)
        if (pack.ProductId == productId) return {0, pack.Amount, 0};
    return {};
}

// The feature whose upgrade the product is, by the current settings; empty for none.
std::string UpgradedFeature(const std::string& productId) {
    for (const auto& [type, feature] : FeatureService::Features()) {
        bool sells = feature.Default.RealMoneyPrice.ProductId == productId;
        // The default state or any upgrade state that carries the product id marks the feature as
        // the one sold.
        for (const auto& state : feature.Upgrades) sells = sells || state.RealMoneyPrice.ProductId == productId;
        if (sells) return std::string(EnumNames<FeatureType>::Names[static_cast<size_t>(type)]);
    }
    return "";
}

bool WriteNow() {
    Player* player = Player::Instance();
    if (!player || !player->Info) return false;
    player->Save(false);  // takes the table's coins into the record first
    return GameInfoHelper::Save(*player->Info, true);
}

}  // namespace

void PurchaseLedger::Expect(const std::string& productId, int coins, int golds) {
    // A second call for the same product replaces the first; the amounts don't add up.
    expected()[productId] = Tollgrove::Popups::Reward(coins, golds, 0);
}

bool PurchaseLedger::Record(const std::string& productId, const std::string& transaction, PurchaseSource source) {
    GameInfo* info = SavedRecord();
    if (!info) return false;
    Tollgrove::Popups::Reward reward = ShopReward(productId);
    std::string feature;
    // An expected reward beats the shop's and is used once. With 500 coins expected and a shop
    // pack of 300, this purchase records 500 and the next one, without a new Expect, 300.
    if (auto it = expected().find(productId); it != expected().end()) {
        reward = it->second;
        expected().erase(it);
    } else {
        feature = UpgradedFeature(productId);
    }
    // The amounts are fixed here, so a later change of the settings does not alter what an unpaid
    // purchase gives.
    engine::Json entry = {{"ProductId", productId},
                          {"Transaction", transaction},
                          {"Source", PurchaseSourceName(source)},
                          {"Coins", reward.Coins},
                          {"Golds", reward.Golds}};
    if (!feature.empty()) entry["Feature"] = feature;
    List(*info).push_back(std::move(entry));
    if (WriteNow()) return true;
    Logger::LogErrorFormat("Failed to record the purchase {0}", LoggerGroups::BILLING, productId);
    engine::Json& list = List(*info);
    // Takes the entry just appended back out, so the list matches the failure reported. The store
    // then delivers the purchase again, and a leftover entry would pay it twice.
    list.erase(list.end() - 1);
    return false;
}

bool PurchaseLedger::Pay(size_t index, const std::function<void(const Entry&)>& pay) {
    GameInfo* info = SavedRecord();
    if (!info) return false;
    engine::Json& list = List(*info);
    if (index >= list.size()) return false;
    // Copied out first, since the erase destroys the element. The entry is gone before pay runs,
    // so code called from there no longer finds it unpaid.
    Entry entry = FromJson(list[index]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    // The balance and the removal reach the disk in the same write.
    if (pay) {
        // A given pay replaces the standard payout entirely and must hand out the coins, golds and
        // feature itself.
        pay(entry);
    } else {
        if (entry.Coins > 0) GameEventHandler::AddCoin(SourceNewCoins::Reward, entry.Coins);
        if (entry.Golds > 0) GameEventHandler::AddGold(entry.Golds, "Purchase", AcquisitionType::Premium);
        if (!entry.Feature.empty()) RaiseFeature(entry.Feature);
    }
    if (!WriteNow()) Logger::LogErrorFormat("Failed to save the paid purchase {0}", LoggerGroups::BILLING, entry.ProductId);
    // True says that the entry was taken out and paid in memory; a failed save is only logged.
    return true;
}

bool PurchaseLedger::Grant(const std::string& productId) { return Grant(productId, nullptr); }

bool PurchaseLedger::Grant(const std::string& productId, const std::function<void(const Entry&)>& pay) {
    GameInfo* info = SavedRecord();
    if (!info) return false;
    engine::Json& list = List(*info);
    // Pays the oldest entry of the product and stops: two unpaid purchases of one pack need two
    // calls.
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].value("ProductId", "") == productId) return Pay(i, pay);
    return false;
}

int PurchaseLedger::GrantAll() {
    int paid = 0;
    while (GameInfo* info = SavedRecord()) {
        // Index 0 each time, because Pay erases the entry and the rest move down: three entries
        // are paid by three calls and the answer is 3. The record is fetched anew in every round.
        if (List(*info).empty() || !Pay(0, nullptr)) break;
        ++paid;
    }
    return paid;
}

// Returns copies, so changing them does not touch the save.
std::vector<PurchaseLedger::Entry> PurchaseLedger::Unpaid() {
    std::vector<Entry> entries;
    if (GameInfo* info = SavedRecord())
        for (const auto& j : List(*info)) entries.push_back(FromJson(j));
    return entries;
}

bool PurchaseLedger::IsUnpaid(const std::string& productId) {
    for (const auto& e : Unpaid())
        if (e.ProductId == productId) return true;
    return false;
}

// The amounts of the oldest unpaid entry, the one Grant would pay next; zeros when there is none.
Tollgrove::Popups::Reward PurchaseLedger::RewardOf(const std::string& productId) {
    for (const auto& e : Unpaid())
        if (e.ProductId == productId) return {e.Coins, e.Golds, 0};
    return {};
}

void PurchaseLedger::ResetForTests() { expected().clear(); }
