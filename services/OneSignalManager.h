#pragma once
// Push notifications: describes the player to the push service with tags (resent whenever a
// balance changes) and obeys the commands a notification's data carries: balance changes, a
// message box, and table objects dropped or collected (at once in a room, else at the next room
// load). Created and started once after the consent gate; main thread.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game_core/player/Player.h"
#include "game_core/catalog/Sort.h"
#include "platform/core/Math.h"
#include "platform/data/Json.h"
#include "platform/engine/Event.h"
#include "platform/sdk/PushService.h"

class ScenesManager;

class OneSignalManager {
public:
    // What the commands do on the table; replaceable (tests, and until the table offers a call).
    struct TableActions {
        // Present a prize-spawner item (gold bar, secret box, puzzle piece) at a free prize point.
        std::function<void(const std::string& category, Tollgrove::Enums::Sort sort)> presentPrize;
        // Drop a coin of that sort at a random point of the table's third spawn area.
        std::function<void(Tollgrove::Enums::Sort sort)> dropCoin;
        // Spawn the item at position, added to the player's table objects.
        std::function<void(const std::string& category, Tollgrove::Enums::Sort sort, engine::Vector3 position)> spawnAt;
    };
    // Shows a message box (header, text) through the popup queue.
    using MessageBox = std::function<void(const std::string& header, const std::string& text)>;

    static constexpr const char* PushContext = "PushNotification";

    OneSignalManager(std::string appId, Player* player, ScenesManager* scenesManager);
    ~OneSignalManager();
    OneSignalManager(const OneSignalManager&) = delete;
    OneSignalManager& operator=(const OneSignalManager&) = delete;

    void Start();
    void WithdrawConsent();

    static const std::optional<std::string>& UserId() { return userId_; }
    static void SetUserId(std::optional<std::string> id) { userId_ = std::move(id); }

    // The table and message-box calls; when unset, collects use the spawner, the message box the
    // popup manager's "MessageDefault", and drops fail with the notification's error line.
    inline static TableActions Table;
    inline static MessageBox ShowMessage;

    // The SDK's handlers (public so the stand-in's files and tests reach them the same way).
    void HandleNotification(const engine::PushService::Notification* notification);
    void Player_EntitiesChanged(const std::vector<Player::PlayerField>& fields);
    void ScenesManager_LevelLoaded();

    static bool GetItemParams(const std::string& name, std::string& category, Tollgrove::Enums::Sort& sort);
    static engine::Vector3 GetSpawnPosition();
    const std::map<std::string, std::string>& Tags() const { return tags; }
    bool HasWaitingDrop() const { return dropItemsData.has_value(); }

private:
    using Data = engine::Json;

    void SendTags();
    void OnIdsAvailable(const std::string& userId, const std::string& pushToken);
    void ApplyAdditionalData(const Data& data);
    void AddLevel(const Data& data);
    void SetLevel(const Data& data);
    void AddCoins(const Data& data);
    void SetCoins(const Data& data);
    void AddBottles(const Data& data);
    void SetBottles(const Data& data);
    void AddGolds(const Data& data);
    void SetGolds(const Data& data);
    void AddPurchase(const Data& data);
    void ShowMessageBox(const Data& data);
    static bool ContainDropItem(const Data& data);
    bool IsGameScene() const;
    void DropItems(const Data& data);
    void Drop(const Data& value);
    void Collect(const Data& value);
    // The key's value: text holding a signed 32-bit decimal integer; throws otherwise.
    static int Number(const Data& data, const char* key);
    // Throws when a command would not apply: a value that does not read, a set below its floor
    // (level 1, balances 0), a text member that is not text.
    void Validate(const Data& data);
    // Adds saturate at the top of the range and stop at the floor.
    static int Sum(int balance, int change, int least);
    // Notification ids already applied, kept in the preferences (the latest few hundred).
    static bool WasApplied(const std::string& id);
    static void RememberApplied(const std::string& id);

    std::string appId;
    Player* player;
    ScenesManager* scenesManager;
    std::map<std::string, std::string> tags;
    std::vector<Player::PlayerField> supportedFields;
    std::optional<Data> dropItemsData;
    engine::SubscriptionSet subscriptions;
    // Lets the ids callback, which arrives later, see whether this manager still exists.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);

    inline static std::optional<std::string> userId_;
};
