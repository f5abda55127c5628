// Push notification files dropped into a running game's push/ folder, through the game's own start-up.
#include <climits>
#include <string>

#include "app/GameBoot.h"
#include "framework/startup/ScenesManager.h"
#include "framework_startup/StartupFixture.h"
#include "game_core/player/Player.h"
#include "game_core/table/Collector.h"
#include "game_core/table/coins/Gift.h"
#include "platform/engine/Engine.h"
#include "platform/engine/RunReport.h"
#include "platform/sdk/PushService.h"
#include "platform/storage/Files.h"
#include "services/PrivacyPolicyManager.h"
#include "support/LobbyDriver.h"

namespace {

// Boots into a room for each test and then acts as the sender: commands are written as files into
// the push folder, and the tests look at the player after giving the game time to read them.
class PushInTheGameTest : public StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        // A failed boot is fatal here, and googletest then skips the test body, so the tests can
        // use Player::Instance() without a null check.
        ASSERT_TRUE(BootIntoRoom());
        engine::Files::CreateDirectories(DataDir() / engine::PushService::kFolder);
    }
    void TearDown() override {
        PrivacyPolicyManager::AnswerForThePlayer = false;
        engine::RunReport::Clear();
        StartupFixture::TearDown();
    }
    // The data is pasted in unquoted, so it must be a complete JSON object. The id is independent
    // of the file name, which lets a test send one notification under several names.
    void Drop(const std::string& name, const std::string& id, const std::string& data) {
        engine::Files::WriteText(DataDir() / engine::PushService::kFolder / name,
                                 R"({"notificationId": ")" + id + R"(", "body": "b", "additionalData": )" + data + "}");
    }
    static Player& player() { return *Player::Instance(); }
};

TEST_F(PushInTheGameTest, HostileCommandsLeaveSaneBalancesAndAReplayChangesNothing) {
    Drop("1.json", "neg", R"({"SetLevel":"0","SetCoins":"-1000","SetGolds":"-7","SetBottles":"-3"})");
    Seconds(1.5);
    // A level has a floor of 1, while the balances may go down to 0.
    EXPECT_GE(player().Level(), 1);
    EXPECT_GE(player().Coins(), 0);
    EXPECT_GE(player().Gold(), 0);
    EXPECT_GE(player().Bottles(), 0);

    int collected = 0;
    auto got = Tollgrove::Manager::Collector::OnGotObject.Subscribe(
        [&](Tollgrove::Manager::Collector*, Tollgrove::Entity::Gift* gift) {
            if (gift && gift->Sort == Tollgrove::Enums::Sort::MegaCoin) ++collected;
        });
    Drop("2.json", "top", R"({"SetCoins":"2147483647","Collect":"MegaCoin"})");
    ASSERT_TRUE(FramesUntil([&] { return collected > 0; }));  // it falls into the collector and is paid out
    // 2147483647 is INT_MAX. The balance must stay there although a mega coin has been paid out on
    // top, so adding to a full balance must not wrap to a negative number.
    EXPECT_EQ(player().Coins(), INT_MAX);

    int golds = player().Gold();
    for (int i = 0; i < 3; ++i) {
        // Three different files carry the same notification id, so only the first may pay: the
        // gold grows by 1000, not 3000.
        Drop("3-" + std::to_string(i) + ".json", "golds", R"({"AddGolds":"1000"})");
        Seconds(1.5);
    }
    EXPECT_EQ(player().Gold(), golds + 1000);
}

TEST_F(PushInTheGameTest, ADropPutsTheCoinOnTheTable) {
    auto megaCoins = [] {
        int n = 0;
        for (auto& ref : Player::Instance()->AllCoins)
            if (ref && ref->Sort == Tollgrove::Enums::Sort::MegaCoin) ++n;
        return n;
    };
    int before = megaCoins();
    Drop("drop.json", "drop", R"({"Drop":"MegaCoin"})");
    Seconds(1.5);
    // Exactly one more coin is expected, so a file that was read again on a later poll would fail
    // here.
    EXPECT_EQ(megaCoins(), before + 1);
}

}  // namespace
