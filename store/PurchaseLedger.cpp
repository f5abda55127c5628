#include "store/PurchaseLedger.h"

#include <map>

#include "framework/Logger.h"
#include "framework/LoggerGroups.h"
#include "game_core/GameContext.h"
#include "game_core/GameEventHandler.h"
#include "game_core/GameInfoHelper.h"
#include "game_core/GameSettings.h"
#include "game_core/Player.h"
#include "platform/data/Json.h"
#include "services/AcquisitionType.h"

namespace {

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
    return e;
}

// A shop pack's amount from the current settings.
Tollgrove::Popups::Reward ShopReward(const std::string& productId) {
    const auto& settings = GameContext::GameSettings();
    if (!settings || !settings->Shop) return {};
    for (const auto& pack : settings->Shop->Coins)
        if (pack.ProductId == productId) return {pack.Amount, 0, 0};
    for (const auto& pack : settings->Shop->Golds)
        if (pack.ProductId == productId) return {0, pack.Amount, 0};
    return {};
}

bool WriteNow() {
    Player* player = Player::Instance();
    if (!player || !player->Info) return false;
    player->Save(false);  // takes the table's coins into the record first
    return GameInfoHelper::Save(*player->Info, true);
}

}  // namespace

void PurchaseLedger::Expect(const std::string& productId, int coins, int golds) {
    expected()[productId] = Tollgrove::Popups::Reward(coins, golds, 0);
}

bool PurchaseLedger::Record(const std::string& productId, const std::string& transaction, PurchaseSource source) {
    GameInfo* info = SavedRecord();
    if (!info) return false;
    Tollgrove::Popups::Reward reward = ShopReward(productId);
    if (auto it = expected().find(productId); it != expected().end()) {
        reward = it->second;
        expected().erase(it);
    }
    List(*info).push_back({{"ProductId", productId},
                           {"Transaction", transaction},
                           {"Source", PurchaseSourceName(source)},
                           {"Coins", reward.Coins},
                           {"Golds", reward.Golds}});
    if (WriteNow()) return true;
    Logger::LogErrorFormat("Failed to record the purchase {0}", LoggerGroups::BILLING, productId);
    engine::Json& list = List(*info);
    list.erase(list.end() - 1);
    return false;
}

bool PurchaseLedger::Pay(size_t index, const std::function<void(const Entry&)>& pay) {
    GameInfo* info = SavedRecord();
    if (!info) return false;
    engine::Json& list = List(*info);
    if (index >= list.size()) return false;
    Entry entry = FromJson(list[index]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    // The balance and the removal reach the disk in the same write.
    if (pay) {
        pay(entry);
    } else {
        if (entry.Coins > 0) GameEventHandler::AddCoin(SourceNewCoins::Reward, entry.Coins);
        if (entry.Golds > 0) GameEventHandler::AddGold(entry.Golds, "Purchase", AcquisitionType::Premium);
    }
    if (!WriteNow()) Logger::LogErrorFormat("Failed to save the paid purchase {0}", LoggerGroups::BILLING, entry.ProductId);
    return true;
}

bool PurchaseLedger::Grant(const std::string& productId) { return Grant(productId, nullptr); }

bool PurchaseLedger::Grant(const std::string& productId, const std::function<void(const Entry&)>& pay) {
    GameInfo* info = SavedRecord();
    if (!info) return false;
    engine::Json& list = List(*info);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].value("ProductId", "") == productId) return Pay(i, pay);
    return false;
}

int PurchaseLedger::GrantAll() {
    int paid = 0;
    while (GameInfo* info = SavedRecord()) {
        if (List(*info).empty() || !Pay(0, nullptr)) break;
        ++paid;
    }
    return paid;
}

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

Tollgrove::Popups::Reward PurchaseLedger::RewardOf(const std::string& productId) {
    for (const auto& e : Unpaid())
        if (e.ProductId == productId) return {e.Coins, e.Golds, 0};
    return {};
}

void PurchaseLedger::ResetForTests() { expected().clear(); }
