/*
 * Connects the push service to the player's progress in both directions. Outward, Start sends a
 * map of tags and sends it again when a tagged player field changes. Inward, a notification is
 * moved to the main thread, checked against the stored ids, validated as a whole, remembered, and
 * only then applied: balances first, then the message box, then table objects. Drops that arrive
 * outside a running game scene wait in dropItemsData until LevelLoaded finds such a scene.
 * Exceptions raised on the way end as a log line in HandleNotification or
 * ScenesManager_LevelLoaded.
 */
#include "services/OneSignalManager.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <stdexcept>

#include "framework/config/Configuration.h"
#include "framework/Dispatcher.h"
#include "framework/log/Logger.h"
#include "framework/MathUtility.h"
#include "framework/persistence/PersistenceManager.h"
#include "framework/log/LoggerGroups.h"
#include "framework/startup/ScenesManager.h"
#include "game_core/economy/GameEventHandler.h"
#include "game_core/flow/RulecoreAdapter.h"
#include "game_core/table/Spawner.h"
#include "platform/core/Log.h"
#include "platform/sdk/DeviceServices.h"
#include "popups/system/MessagePopup.h"
#include "popups/PopupsManager.h"
#include "popups/PopupType.h"
#include "screens/hud/XpProgressBar.h"
#include "services/analytics/Analytic.h"
#include "store/PaymentManager.h"

using Tollgrove::Enums::Sort;
using Tollgrove::Spawners::Spawner;

namespace {

// Translates an item name used in notifications into the category and sort the spawners take;
// items that have no sort carry Sort::None.
struct Item {
    const char* name;
    const char* category;
    Sort sort;
};

constexpr Item kItems[] = {
    {"XpCoin", "Coin", Sort::XP},           {"WallsCoin", "Coin", Sort::Walls},
    {"MegaThrongleCoin", "Coin", Sort::MegaThrongle}, {"MegaCoin", "Coin", Sort::MegaCoin},
    {"ShowerCoin", "Coin", Sort::Shower},   {"SilverCoin", "Coin", Sort::Silver},
    {"GiftCoin", "Coin", Sort::Gift},       {"GoldBar", "Gold", Sort::Bar},
    {"SecretBox", "SecretBox", Sort::None}, {"PuzzlePiece", "PuzzlePiece", Sort::None},
};

// Where the collector catches what falls in (the table's convention).
constexpr engine::Vector3 kCollectorPosition{0.0f, -0.8f, -8.888f};

}  // namespace

OneSignalManager::OneSignalManager(std::string appId, Player* player, ScenesManager* scenesManager)
    : appId(std::move(appId)), player(player), scenesManager(scenesManager) {}

// The handlers capture this, so they are removed before the object goes; tasks already posted are
// stopped by the expired weak pointer instead.
OneSignalManager::~OneSignalManager() { engine::PushService::RemoveHandlers(); }

void OneSignalManager::Start() {
    using engine::PushService;
    // The consent requirement is set before Init, so the SDK holds back until
    // ProvideUserConsent(true) below.
    PushService::SetRequiresUserPrivacyConsent(true);
    std::weak_ptr<bool> living = alive;
    // The SDK may answer on any thread; balances, popups and the table belong to the main thread.
    auto onMain = [this, living](const PushService::Notification& n) {
        // The notification is captured by value because the task runs after the SDK's callback has
        // returned. The expiry check must come before any use of this.
        Dispatcher::Post([this, living, n] {
            if (!living.expired()) HandleNotification(&n);
        });
    };
    PushService::Init(appId, onMain, onMain);
    PushService::ProvideUserConsent(true);
    PushService::RegisterForPushNotifications();
    PushService::IdsAvailable([this, living](const std::string& id, const std::string& token) {
        Dispatcher::Post([this, living, id, token] {
            if (!living.expired()) OnIdsAvailable(id, token);
        });
    });
    // These are the player fields SendTags writes as tags; a new player tag needs its field here
    // too, or its changes won't trigger a resend.
    supportedFields = {Player::PlayerField::Level, Player::PlayerField::Coins, Player::PlayerField::Xp,
                       Player::PlayerField::Golds, Player::PlayerField::Bottles};
    SendTags();
    if (player)
        subscriptions += player->EntitiesChanged.Subscribe(
            [this](const std::vector<Player::PlayerField>& fields) { Player_EntitiesChanged(fields); });
    if (scenesManager) subscriptions += scenesManager->LevelLoaded.Subscribe([this] { ScenesManager_LevelLoaded(); });
}

void OneSignalManager::WithdrawConsent() { engine::PushService::ProvideUserConsent(false); }

// Rebuilds the values and sends the whole map. Without a loaded player the balance tags are not
// touched, so they stay absent or keep their last values.
void OneSignalManager::SendTags() {
    if (player && player->Info) {
        tags["Level"] = std::to_string(player->Level());
        tags["Coins"] = std::to_string(player->Coins());
        tags["Xp"] = std::to_string(player->Xp());
        tags["Golds"] = std::to_string(player->Gold());
        tags["Bottles"] = std::to_string(player->Bottles());
    }
    tags["DeviceUniqueIdentifier"] = engine::DeviceServices::UniqueIdentifier();
    const auto* configuration = Configuration::Instance();
    tags["ApplicationVersion"] = configuration ? configuration->applicationVersion : "";
    engine::PushService::SendTags(tags);
}

void OneSignalManager::Player_EntitiesChanged(const std::vector<Player::PlayerField>& fields) {
    for (auto field : fields)
        if (std::find(supportedFields.begin(), supportedFields.end(), field) != supportedFields.end()) {
            // One send carries every tag, so a change of both Coins and Xp in one event causes a
            // single send.
            SendTags();
            return;
        }
}

void OneSignalManager::OnIdsAvailable(const std::string& userId, const std::string&) {
    // Sent on its own and not stored in the tags map, so Tags() doesn't show it.
    engine::PushService::SendTags({{"UserId", userId}});
    userId_ = userId;
}

// Applies a notification at most once. The id is the key for that, so a notification without one
// is refused before its data is looked at.
void OneSignalManager::HandleNotification(const engine::PushService::Notification* notification) {
    if (!notification || !notification->payload) return;
    const auto& payload = *notification->payload;
    const std::string& id = notification->notificationId;
    // A notification delivered again (received, then opened; a file put back) changes nothing.
    if (id.empty()) {
        Logger::LogError("A push notification without an id can't be applied once; ignored", LoggerGroups::NOTIFICATIONS);
        return;
    }
    if (WasApplied(id)) {
        engine::Log::Warning("Push notification " + engine::Log::Clip(id, 128) + " was applied before; ignored");
        return;
    }
    try {
        Analytic::PushNotificationClick(payload.body);
        if (!payload.additionalData) {
            // A plain notification is remembered too, so that its redelivery doesn't count as
            // another click.
            RememberApplied(id);
            return;
        }
        const Data& data = *payload.additionalData;
        // Everything is read before anything changes: a bad value applies nothing.
        Validate(data);
        // The id is saved before the balances change: if applying stops halfway, a redelivery
        // can't add the same coins a second time.
        RememberApplied(id);
        ApplyAdditionalData(data);
        ShowMessageBox(data);
        if (!ContainDropItem(data)) return;
        // Only one set of items can wait, so a later notification with items replaces it.
        if (IsGameScene()) DropItems(data);
        else dropItemsData = data;
    } catch (const std::exception& e) {
        Logger::LogErrorFormat("Can't read the message of a push notification: {0}", LoggerGroups::NOTIFICATIONS,
                               engine::Log::Clip(e.what(), 256));
    }
}

namespace {

constexpr const char* kAppliedIdsKey = "PushNotificationIds";
constexpr size_t kAppliedIdsKept = 256;

// Reads the stored ids, oldest first. Parsing runs with exceptions off, so damaged text yields a
// value that is not an array and thus an empty list; entries that aren't strings are skipped.
std::vector<std::string> AppliedIds() {
    engine::Json ids = engine::Json::parse(PersistenceManager::GetString(kAppliedIdsKey, "[]"), nullptr, false);
    std::vector<std::string> list;
    if (!ids.is_array()) return list;
    for (const auto& id : ids)
        if (id.is_string()) list.push_back(id.get<std::string>());
    return list;
}

}  // namespace

bool OneSignalManager::WasApplied(const std::string& id) {
    auto ids = AppliedIds();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void OneSignalManager::RememberApplied(const std::string& id) {
    auto ids = AppliedIds();
    ids.push_back(id);
    // Trims from the front, where the oldest ids are: with 257 entries the first is erased and 256
    // remain.
    if (ids.size() > kAppliedIdsKept) ids.erase(ids.begin(), ids.end() - kAppliedIdsKept);
    PersistenceManager::SetString(kAppliedIdsKey, engine::Json(ids).dump());
    PersistenceManager::Save();
}

// Callers check that the key exists first, since at() throws on a missing one. The whole text must
// be consumed: "-5" reads as -5, while "12x", "+5", " 5", the empty text and "2147483648" all
// throw.
int OneSignalManager::Number(const Data& data, const char* key) {
    const auto& value = data.at(key);
    if (!value.is_string()) throw std::invalid_argument(std::string("\"") + key + "\" is not text");
    const auto& text = value.get_ref<const std::string&>();
    int n = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        throw std::invalid_argument(std::string("\"") + key + "\" is not a 32-bit integer: " +
                                    engine::Log::Clip(text, 32));
    return n;
}

// Checks every command before the first balance changes. A set below its floor throws, for example
// SetLevel "0", but AddLevel "-5" passes because Sum clamps the result later. An unknown item name
// in Drop or Collect is not an error here; it is ignored when the item is looked up.
void OneSignalManager::Validate(const Data& data) {
    if (!player || !player->Info) throw std::runtime_error("no player");
    struct Command {
        const char* key;
        int least;  // a set below it is refused; adds stop there
    };
    constexpr Command kSets[] = {{"SetLevel", 1}, {"SetCoins", 0}, {"SetBottles", 0}, {"SetGolds", 0}};
    constexpr const char* kAdds[] = {"AddLevel", "AddCoins", "AddBottles", "AddGolds", "AddPurchase"};
    for (const auto& set : kSets)
        if (data.contains(set.key) && Number(data, set.key) < set.least)
            throw std::out_of_range(std::string("\"") + set.key + "\" is below " + std::to_string(set.least));
    for (const char* add : kAdds)
        if (data.contains(add)) Number(data, add);
    for (const char* text : {"MessageBoxText", "MessageBoxTitle", "Drop", "Collect"})
        if (data.contains(text) && !data.at(text).is_string())
            throw std::invalid_argument(std::string("\"") + text + "\" is not text");
}

// With a floor of 0, a balance of 50 and a change of -80 give 0; a balance of 2147483600 and a
// change of 100 give 2147483647.
int OneSignalManager::Sum(int balance, int change, int least) { return MathUtility::AddClamped(balance, change, least); }

// Each add runs before the set of the same balance, so the set decides when both are present: 100
// coins with AddCoins "50" and SetCoins "10" pass through 150 and end at 10.
void OneSignalManager::ApplyAdditionalData(const Data& data) {
    if (!player || !player->Info) throw std::runtime_error("no player");
    AddLevel(data);
    SetLevel(data);
    AddCoins(data);
    SetCoins(data);
    AddBottles(data);
    SetBottles(data);
    AddGolds(data);
    SetGolds(data);
    AddPurchase(data);
}

void OneSignalManager::AddLevel(const Data& data) {
    if (!data.contains("AddLevel")) return;
    int level = Sum(player->Level(), Number(data, "AddLevel"), 1);
    player->SetLevel(level);
    XpProgressBar::RiseChangedLevel(level);
}

void OneSignalManager::SetLevel(const Data& data) {
    if (!data.contains("SetLevel")) return;
    int level = Number(data, "SetLevel");
    if (level >= 1) player->SetLevel(level);  // below 1 is refused, with its line, by the bar
    XpProgressBar::RiseChangedLevel(level);
}

void OneSignalManager::AddCoins(const Data& data) {
    if (!data.contains("AddCoins")) return;
    player->SetCoins(Sum(player->Coins(), Number(data, "AddCoins"), 0));
    // Reports the balance read back from the player, not the computed sum, so listeners get what
    // was stored.
    GameEventHandler::RiseSetCoins(player->Coins());
}

void OneSignalManager::SetCoins(const Data& data) {
    if (data.contains("SetCoins")) RulecoreAdapter::SetCoins(Number(data, "SetCoins"));
}

void OneSignalManager::AddBottles(const Data& data) {
    if (data.contains("AddBottles")) player->SetBottles(Sum(player->Bottles(), Number(data, "AddBottles"), 0));
}

void OneSignalManager::SetBottles(const Data& data) {
    if (data.contains("SetBottles")) player->SetBottles(Number(data, "SetBottles"));
}

void OneSignalManager::AddGolds(const Data& data) {
    if (!data.contains("AddGolds")) return;
    int before = player->Gold();
    player->SetGold(Sum(before, Number(data, "AddGolds"), 0));
    // With 30 gold and AddGolds "-50" the balance stops at 0 and n is -30, not -50.
    int n = player->Gold() - before;  // what was really added, after the clamp
    Analytic::ItemAcquired(AcquisitionType::Soft, PushContext, static_cast<float>(n), "GoldBars",
                           static_cast<float>(player->Gold()));
    GameEventHandler::RiseAddedGolds(n);
}

void OneSignalManager::SetGolds(const Data& data) {
    if (!data.contains("SetGolds")) return;
    int n = Number(data, "SetGolds");
    RulecoreAdapter::SetGolds(n);
    Analytic::ItemAcquired(AcquisitionType::Soft, PushContext, static_cast<float>(n), "GoldBars",
                           static_cast<float>(player->Gold()));
}

void OneSignalManager::AddPurchase(const Data& data) {
    if (!data.contains("AddPurchase")) return;
    int n = Number(data, "AddPurchase");
    // The payment manager's counter is used when there is one; otherwise the count is changed
    // directly in the player's statistic.
    if (auto* payment = PaymentManager::Instance()) {
        payment->SetPurchaseCount(Sum(payment->PurchaseCount(), n, 0));
        return;
    }
    auto& statistic = player->Statistic();
    statistic.SetPurchaseCount(Sum(statistic.PurchaseCount(), n, 0));
}

// The text decides whether a box appears: a title alone shows nothing, and a text without a title
// gets the default header. A ShowMessage hook, when set, replaces the popup path entirely.
void OneSignalManager::ShowMessageBox(const Data& data) {
    if (!data.contains("MessageBoxText")) return;
    const auto& text = data.at("MessageBoxText");
    if (!text.is_string()) throw std::invalid_argument("\"MessageBoxText\" is not text");
    std::string header = "Congratulations";
    if (data.contains("MessageBoxTitle")) {
        if (!data.at("MessageBoxTitle").is_string()) throw std::invalid_argument("\"MessageBoxTitle\" is not text");
        header = data.at("MessageBoxTitle").get<std::string>();
    }
    if (ShowMessage) {
        ShowMessage(header, text.get<std::string>());
        return;
    }
    auto* popups = PopupsManager::Instance();
    if (!popups) throw std::runtime_error("no popup manager");
    // The cast gives null both when nothing was spawned and when the spawned popup is of another
    // type, so one check covers both.
    auto* box = dynamic_cast<MessagePopup*>(popups->Spawn(Tollgrove::Enums::PopupType::MessageDefault));
    if (!box) throw std::runtime_error("no message box template");
    box->SetMessage(text.get<std::string>());
    box->SetHeader(header);
    popups->ShowOnTop(box, true);
}

bool OneSignalManager::ContainDropItem(const Data& data) { return data.contains("Drop") || data.contains("Collect"); }

// A game scene that is still loading doesn't count; items arriving then are kept for LevelLoaded.
bool OneSignalManager::IsGameScene() const {
    return scenesManager && !scenesManager->IsLoading() && scenesManager->IsGame();
}

// Walks all members of the data and picks out the two item commands; the others were handled
// before this point.
void OneSignalManager::DropItems(const Data& data) {
    for (const auto& [key, value] : data.items()) {
        if (key == "Drop") Drop(value);
        else if (key == "Collect") Collect(value);
    }
}

// Matches the exact, case-sensitive name. On false, category and sort are left as they were, so
// callers must return before reading them.
bool OneSignalManager::GetItemParams(const std::string& name, std::string& category, Sort& sort) {
    for (const auto& item : kItems)
        if (name == item.name) {
            category = item.category;
            sort = item.sort;
            return true;
        }
    return false;
}

// Gives (0, 4.2, -8.688): 5 above the collector and 0.2 along z, so that a spawned item falls into
// it.
engine::Vector3 OneSignalManager::GetSpawnPosition() {
    return kCollectorPosition + engine::Vector3{0.0f, 5.0f, 0.2f};
}

// Coins and other items take different hooks: "MegaCoin" goes to dropCoin, while "GoldBar" goes to
// presentPrize with category "Gold" and Sort::Bar. A missing hook throws, and the caller's guard
// logs it.
void OneSignalManager::Drop(const Data& value) {
    if (!value.is_string()) throw std::invalid_argument("\"Drop\" is not text");
    std::string category;
    Sort sort;
    if (!GetItemParams(value.get<std::string>(), category, sort)) return;
    if (category == "Coin") {
        if (!Table.dropCoin) throw std::runtime_error("no table to drop a coin on");
        Table.dropCoin(sort);
    } else {
        if (!Table.presentPrize) throw std::runtime_error("no prize spawner to present " + value.get<std::string>());
        Table.presentPrize(category, sort);
    }
}

void OneSignalManager::Collect(const Data& value) {
    if (!value.is_string()) throw std::invalid_argument("\"Collect\" is not text");
    std::string category;
    Sort sort;
    if (!GetItemParams(value.get<std::string>(), category, sort)) return;
    // Unlike Drop, this has a fallback, so it works without a hook. Coins and prizes share one
    // path and one position.
    if (Table.spawnAt) Table.spawnAt(category, sort, GetSpawnPosition());
    else Spawner::SpawnCoin(category, sort, GetSpawnPosition(), engine::Quaternion{}, true, true);
}

void OneSignalManager::ScenesManager_LevelLoaded() {
    if (!IsGameScene() || !dropItemsData) return;
    // The data is moved out and the slot emptied before anything drops, so an item that throws
    // isn't tried again at the next load.
    Data data = std::move(*dropItemsData);
    dropItemsData.reset();
    // Read only now, outside the notification's guard: a bad item is logged and the data dropped.
    try {
        DropItems(data);
    } catch (const std::exception& e) {
        Logger::LogErrorFormat("Can't read the message of a push notification: {0}", LoggerGroups::NOTIFICATIONS,
                               e.what());
    }
}
