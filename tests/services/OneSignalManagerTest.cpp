/*
 * Checks how push notification commands change a player, bring prizes and coins into a room, and
 * are refused when malformed, with OneSignalManager running on the game core fixture. The tests
 * feed it JSON commands either directly, through Receive and HandleNotification, or as files in
 * the push folder, which the manager picks up as time is stepped. Outcomes are read from the
 * player, the tags held by PushService, the captured log and the vectors filled by the fixture's
 * hooks. Those hooks are static, so they are set before the manager starts and cleared once it is
 * gone.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "framework/Dispatcher.h"
#include "support/GameCoreFixture.h"
#include "game_core/economy/GameEventHandler.h"
#include "platform/core/Log.h"
#include "platform/core/ThreadPool.h"
#include "platform/sdk/PushService.h"
#include "platform/storage/Files.h"
#include "services/OneSignalManager.h"

using engine::Json;
using engine::PushService;
using Tollgrove::Enums::Sort;

namespace {

// The tests count from the state built here: a level 1 player in Scene1 with 100 coins, 5 golds
// and 2 bottles.
class OneSignalManagerTest : public GameCoreFixture {
protected:
    Player* player = nullptr;
    // Held by pointer so that a test can destroy the manager early or put a second one in its
    // place.
    std::unique_ptr<OneSignalManager> push;
    std::vector<std::pair<std::string, std::string>> messages;
    std::vector<std::string> prizes, coins, collected;
    // Filled in step with collected: entries at the same index come from the same spawnAt call.
    std::vector<engine::Vector3> collectedAt;
    std::vector<int> shownCoins;
    engine::Subscription coinsShown;

    void SetUp() override {
        GameCoreFixture::SetUp();
        Install(SettingsJson());
        InstallFlow();
        player = CreatePlayer();
        // A room has to be current, because a drop received outside a room waits instead of
        // reaching the hooks.
        EnterScene("Scene1");
        // As in the managers' scene: the SDK's answers reach the manager through it.
        auto* keeper = engine::GameObject::Create("Dispatcher");
        keeper->AddComponent<Dispatcher>();
        engine::DontDestroyOnLoad(keeper);
        // The hooks capture this fixture, so they must not outlive it; TearDown empties them.
        OneSignalManager::ShowMessage = [this](const std::string& h, const std::string& t) { messages.emplace_back(h, t); };
        OneSignalManager::Table.presentPrize = [this](const std::string& c, Sort) { prizes.push_back(c); };
        OneSignalManager::Table.dropCoin = [this](Sort s) { coins.push_back(std::to_string(static_cast<int>(s))); };
        OneSignalManager::Table.spawnAt = [this](const std::string& c, Sort s, engine::Vector3 p) {
            collected.push_back(c + ":" + std::to_string(static_cast<int>(s)));
            collectedAt.push_back(p);
        };
        // Coins carries the balance after the change, not the amount added.
        coinsShown = GameEventHandler::AddedCoins.Subscribe([this](const AddedCoinsParams& p) { shownCoins.push_back(p.Coins); });
        push = std::make_unique<OneSignalManager>("app", player, Scenes());
        push->Start();
    }
    void TearDown() override {
        // The manager goes first, while the hooks, the player and the scenes it was given are
        // still there.
        push.reset();
        OneSignalManager::ShowMessage = nullptr;
        OneSignalManager::Table = {};
        // The user id is static too. If it stayed set, the next test's check that no id has
        // arrived yet would fail.
        OneSignalManager::SetUserId(std::nullopt);
        GameCoreFixture::TearDown();
    }
    int nextId = 0;
    // Builds a notification and hands it over within the call, so a test can check the outcome
    // right after it. An empty id is replaced by a fresh one (n1, n2 and so on), because a
    // repeated id would be refused as already applied. Pass an id only to test that rule.
    void Receive(const Json& data, std::string body = "hello", std::string id = "") {
        PushService::Notification n;
        n.notificationId = id.empty() ? "n" + std::to_string(++nextId) : id;
        n.payload = PushService::Payload{std::move(body), data};
        push->HandleNotification(&n);
    }
};

TEST_F(OneSignalManagerTest, StartSendsTheTagsAndTheIdsArriveOnTheMainThread) {
    // Read straight after Start, before any frame is stepped: the balances are already sent, but
    // the user id has not arrived.
    auto tags = PushService::Tags();
    EXPECT_EQ(tags["Coins"], "100");
    EXPECT_EQ(tags["Golds"], "5");
    EXPECT_EQ(tags["Bottles"], "2");
    EXPECT_EQ(tags.count("DeviceUniqueIdentifier"), 1u);
    EXPECT_TRUE(PushService::HasConsent());
    EXPECT_FALSE(OneSignalManager::UserId().has_value());
    // The id needs both steps: WaitIdle lets the pool finish its work, then a frame lets the
    // Dispatcher hand over the answer.
    engine::ThreadPool::Shared().WaitIdle();
    Frames(1);
    ASSERT_TRUE(OneSignalManager::UserId().has_value());
    EXPECT_EQ(PushService::Tags()["UserId"], *OneSignalManager::UserId());
    push->WithdrawConsent();
    EXPECT_FALSE(PushService::HasConsent());
}

TEST_F(OneSignalManagerTest, NothingReachesAManagerThatIsGone) {
    auto folder = DataDir() / PushService::kFolder;
    engine::Files::CreateDirectories(folder);
    engine::Files::WriteText(folder / "a.json", R"({"body": "b", "additionalData": {"AddCoins": "5"}})");
    // Destroyed right after Start, when the id may still be on its way. The pool and more than a
    // second of frames then run, so an answer that still got through would show up as a user id.
    push.reset();
    engine::ThreadPool::Shared().WaitIdle();
    Seconds(1.1);
    EXPECT_EQ(player->Coins(), 100);
    EXPECT_FALSE(OneSignalManager::UserId().has_value());
}

TEST_F(OneSignalManagerTest, AddedCoinsShowTheNewBalanceResendTheTagsAndGreet) {
    int sends = PushService::TagSends();
    Receive({{"AddCoins", "100"}, {"MessageBoxText", "Welcome back"}});
    EXPECT_EQ(player->Coins(), 200);
    // 100 + 100 makes 200, and the display is told that balance once.
    EXPECT_EQ(shownCoins, std::vector<int>{200});
    EXPECT_GT(PushService::TagSends(), sends);
    EXPECT_EQ(PushService::Tags()["Coins"], "200");
    EXPECT_EQ(messages, (std::vector<std::pair<std::string, std::string>>{{"Congratulations", "Welcome back"}}));
    // A title sent with a text replaces the default one. A title without a text shows no message,
    // so the count below stays at two.
    Receive({{"MessageBoxText", "t"}, {"MessageBoxTitle", "News"}});
    EXPECT_EQ(messages.back().first, "News");
    Receive({{"MessageBoxTitle", "only a title"}});
    EXPECT_EQ(messages.size(), 2u);
}

// A notification is checked as a whole before any command runs: one bad value leaves the level,
// the balances and the messages as they were and writes a single log line.
TEST_F(OneSignalManagerTest, ANotificationWithABadValueAppliesNothing) {
    // The rows cover trailing letters (12x), a number beyond the int range, a JSON number where
    // text is expected, and set values below the floor, such as level 0 or -1 bottles. In the row
    // with SetCoins 7 and AddGolds -2 those two are acceptable, and the numeric Drop alone refuses
    // everything.
    struct Case {
        Json data;
    } cases[] = {
        {{{"AddCoins", "abc"}, {"SetLevel", "5"}, {"MessageBoxText", "hi"}}},  // SetLevel would run first
        {{{"AddGolds", 3}}},                                                  // a number, not text
        {{{"AddCoins", "12x"}}},
        {{{"AddCoins", "99999999999"}}},
        {{{"SetCoins", "7"}, {"AddGolds", "-2"}, {"Drop", 1}}},
        {{{"SetLevel", "0"}, {"SetCoins", "-1000"}, {"SetGolds", "-7"}, {"SetBottles", "-3"}}},
        {{{"SetCoins", "5"}, {"SetBottles", "-1"}}},
        {{{"AddCoins", "5"}, {"MessageBoxText", 7}}},
    };
    for (const auto& c : cases) {
        // Restores the starting figures for each row, so a value that slipped through in one row
        // cannot disturb the next.
        player->SetLevel(1);
        player->SetCoins(100);
        player->SetGold(5);
        player->SetBottles(2);
        messages.clear();
        // Opened after the resets, so only what Receive writes counts towards the one expected
        // line.
        engine::Log::Capture log;
        Receive(c.data);
        EXPECT_EQ(player->Level(), 1) << c.data;
        EXPECT_EQ(player->Coins(), 100) << c.data;
        EXPECT_EQ(player->Gold(), 5) << c.data;
        EXPECT_EQ(player->Bottles(), 2) << c.data;
        EXPECT_TRUE(messages.empty()) << c.data;
        ASSERT_EQ(log.Lines().size(), 1u) << c.data;
        EXPECT_NE(log.Lines()[0].find("NOTIFICATIONS"), std::string::npos) << log.Lines()[0];
    }
}

TEST_F(OneSignalManagerTest, AddsSaturateAndStopAtTheFloor) {
    // Worked from 100 coins and 5 golds. Adding INT_MAX golds stops at INT_MAX, so hudGolds gets
    // INT_MAX - 5, the part really added; adding -7 stops at 0 and reports -5. The level stops at
    // 1, not 0. In the last row the coins are already at INT_MAX, and the gold total reports
    // nothing.
    struct Case {
        Json data;
        int level, coins, golds, bottles, hudGolds;
    } cases[] = {
        {{{"AddCoins", "2147483647"}, {"AddGolds", "2147483647"}}, 1, INT_MAX, INT_MAX, 2, INT_MAX - 5},
        {{{"AddLevel", "-10"}, {"AddCoins", "-1000"}, {"AddGolds", "-7"}, {"AddBottles", "-3"}}, 1, 0, 0, 0, -5},
        {{{"SetCoins", "2147483647"}, {"AddCoins", "1"}}, 1, INT_MAX, 5, 2, 0},
    };
    for (const auto& c : cases) {
        player->SetLevel(1);
        player->SetCoins(100);
        player->SetGold(5);
        player->SetBottles(2);
        int hudGolds = 0;
        // Subscribed after SetGold, so the reset cannot enter the sum. hudGolds is declared
        // earlier and therefore outlives the subscription whose handler writes to it.
        auto added = GameEventHandler::AddGolds.Subscribe([&](int n) { hudGolds += n; });
        Receive(c.data);
        EXPECT_EQ(player->Level(), c.level) << c.data;
        EXPECT_EQ(player->Coins(), c.coins) << c.data;
        EXPECT_EQ(player->Gold(), c.golds) << c.data;
        EXPECT_EQ(player->Bottles(), c.bottles) << c.data;
        EXPECT_EQ(hudGolds, c.hudGolds) << c.data;
    }
}

TEST_F(OneSignalManagerTest, EachNotificationIdIsAppliedOnceAcrossRuns) {
    // The first gift makes 5 + 1000 = 1005; the repeat under the same id leaves it there and logs
    // why.
    Receive({{"AddGolds", "1000"}}, "gift", "same");
    EXPECT_EQ(player->Gold(), 1005);
    engine::Log::Capture log;
    Receive({{"AddGolds", "1000"}}, "gift", "same");
    EXPECT_EQ(player->Gold(), 1005);
    EXPECT_TRUE(log.Contains("same was applied before"));
    // A refused notification is not remembered; the ids outlive the manager.
    Receive({{"AddGolds", "x"}}, "gift", "bad");
    // The assignment destroys the old manager only after the new one is built, and Start runs
    // after both. The id "same" is still refused, while "bad", turned down earlier for its value,
    // now adds 1.
    push = std::make_unique<OneSignalManager>("app", player, Scenes());
    push->Start();
    Receive({{"AddGolds", "1000"}}, "gift", "same");
    EXPECT_EQ(player->Gold(), 1005);
    Receive({{"AddGolds", "1"}}, "gift", "bad");
    EXPECT_EQ(player->Gold(), 1006);
    // Without an id nothing can be checked, so nothing applies.
    PushService::Notification n;
    n.payload = PushService::Payload{"b", Json{{"AddGolds", "1"}}};
    push->HandleNotification(&n);
    EXPECT_EQ(player->Gold(), 1006);
}

TEST_F(OneSignalManagerTest, SetAndAddCommandsChangeEachBalance) {
    // Set values replace and Add values are signed: level 1 plus 2 gives 3, and AddBottles -1
    // below takes one of the three bottles away.
    Receive({{"SetBottles", "3"}, {"AddLevel", "2"}, {"AddPurchase", "2"}, {"SetGolds", "9"}});
    EXPECT_EQ(player->Bottles(), 3);
    EXPECT_EQ(player->Level(), 3);
    EXPECT_EQ(player->Statistic().PurchaseCount(), 2);
    EXPECT_EQ(player->Gold(), 9);
    Receive({{"AddBottles", "-1"}, {"AddGolds", "1"}});
    EXPECT_EQ(player->Bottles(), 2);
    EXPECT_EQ(player->Gold(), 10);
}

TEST_F(OneSignalManagerTest, ADropOutsideARoomWaitsAndTheNewestReplacesIt) {
    // LobbyScene does not count as a room, so the drop is held and LevelLoaded raised there does
    // not release it. The second drop takes the place of the first; if they queued up, the room
    // would show two prizes instead of one.
    EnterScene("LobbyScene");
    Receive({{"Drop", "GoldBar"}});
    Scenes()->LevelLoaded.Raise();
    Receive({{"Drop", "GoldBar"}});
    EXPECT_TRUE(prizes.empty());
    EXPECT_TRUE(push->HasWaitingDrop());
    // The scene manager's switch announces the room.
    EnterScene("Scene2");
    Scenes()->LevelLoaded.Raise();
    EXPECT_EQ(prizes, std::vector<std::string>{"Gold"});
    EXPECT_FALSE(push->HasWaitingDrop());
    // Showing the prize emptied the slot, so the next room brings nothing more.
    EnterScene("Scene1");
    Scenes()->LevelLoaded.Raise();
    EXPECT_EQ(prizes.size(), 1u);
}

TEST_F(OneSignalManagerTest, ADropThatIsNotTextIsRefusedBeforeItCanWait) {
    EnterScene("LobbyScene");
    engine::Log::Capture log;
    // The drop's type is checked on arrival, not when a room opens. The coin beside it is refused
    // as well, and the room entered later has nothing to give.
    Receive({{"AddCoins", "1"}, {"Drop", 42}});
    EXPECT_EQ(player->Coins(), 100);
    EXPECT_TRUE(log.Contains("NOTIFICATIONS"));
    EXPECT_FALSE(push->HasWaitingDrop());
    EnterScene("Scene1");
    Scenes()->LevelLoaded.Raise();
    EXPECT_TRUE(prizes.empty() && coins.empty());
}

TEST_F(OneSignalManagerTest, ACollectInARoomFallsStraightIntoTheCollector) {
    // A collected item goes through spawnAt at a set point, a dropped coin through dropCoin. The
    // numbers are Sort values: MegaThrongleCoin arrives as Coin with sort 10, SilverCoin as sort
    // 6.
    Receive({{"Collect", "MegaThrongleCoin"}, {"Drop", "SilverCoin"}});
    EXPECT_EQ(collected, std::vector<std::string>{"Coin:10"});
    ASSERT_EQ(collectedAt.size(), 1u);
    EXPECT_FLOAT_EQ(collectedAt[0].y, 4.2f);
    EXPECT_FLOAT_EQ(collectedAt[0].z, -8.688f);
    EXPECT_EQ(coins, std::vector<std::string>{"6"});
}

TEST_F(OneSignalManagerTest, UnknownItemsAreIgnoredSilently) {
    engine::Log::Capture log;
    // Names match by exact case: GoldBar is known, goldbar is not. Unlike a malformed value, an
    // unknown name writes no log line.
    Receive({{"Drop", "Banana"}, {"Collect", "goldbar"}});
    EXPECT_TRUE(prizes.empty() && coins.empty() && collected.empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(OneSignalManagerTest, NotificationFilesAreParsedFirstAndFailuresMovedAsideByName) {
    auto folder = DataDir() / PushService::kFolder;
    engine::Files::CreateDirectories(folder);
    engine::Files::WriteText(folder / "a.json",
                             R"({"notificationId": "a", "body": "b", "additionalData": {"AddCoins": "5"}, "opened": true})");
    // Each row pairs a file's text with a phrase its log line must hold. f.json breaks the size
    // limit with a 70 KiB body; g.json is only about 10 KB, so its 5000 nested arrays are refused
    // for depth, not size.
    struct Bad {
        const char* name;
        std::string text;
        const char* reason;
    } bad[] = {
        {"b.json", "{not json", "not a JSON object"},
        {"c.json", R"({"notificationId": "c", "body": "b", "additionalData": [1]})", "not an object"},
        {"d.json", R"({"body": "b", "additionalData": {"AddCoins": "5"}})", "notificationId"},
        {"e.json", R"({"notificationId": "e", "additionalData": {"AddCoins": "5"}, "opened": "yes"})", "opened"},
        {"f.json", R"({"notificationId": "f", "body": ")" + std::string(70 * 1024, 'x') + R"("})", "64 KiB"},
        {"g.json", R"({"notificationId": "g", "additionalData": {"x": )" + std::string(5000, '[') + std::string(5000, ']') + "}}",
         "too deep"},
    };
    for (const auto& b : bad) engine::Files::WriteText(folder / b.name, b.text);
    engine::Log::Capture log;
    // Long enough for the manager to look into the folder. The valid file adds 5 to 100 coins and
    // is then deleted.
    Seconds(1.1);
    EXPECT_EQ(player->Coins(), 105);
    EXPECT_FALSE(engine::Files::Exists(folder / "a.json"));
    // A refused file stays under its name plus .bad with its text unchanged. One log line has to
    // hold both the file name and the reason; finding them in separate lines does not count.
    for (const auto& b : bad) {
        EXPECT_FALSE(engine::Files::Exists(folder / b.name)) << b.name;
        std::string kept;
        EXPECT_TRUE(engine::Files::ReadText(folder / (std::string(b.name) + ".bad"), kept)) << b.name;
        EXPECT_EQ(kept, b.text) << b.name;
        bool named = false;
        for (const auto& line : log.Lines())
            named = named || (line.find(b.name) != std::string::npos && line.find(b.reason) != std::string::npos);
        EXPECT_TRUE(named) << b.name;
    }
    // One line per bad file, so the valid one logged nothing and no failure was reported twice.
    EXPECT_EQ(log.Lines().size(), std::size(bad));
    // Taken once only; a copy of a delivered file put back changes nothing.
    Seconds(2);
    // A new file name carrying the applied id "a": the id decides, not the name.
    engine::Files::WriteText(folder / "a2.json", R"({"notificationId": "a", "additionalData": {"AddCoins": "5"}})");
    Seconds(1.1);
    EXPECT_EQ(player->Coins(), 105);
}

}  // namespace
