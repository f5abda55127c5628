#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "app/GameBoot.h"
#include "framework/startup/ScenesManager.h"
#include "game_core/flow/GameContext.h"
#include "support/GameRestart.h"
#include "game_core/player/GameInfoHelper.h"
#include "game_core/player/Player.h"
#include "game_core/table/coins/CoinReplacement.h"
#include "game_core/table/CoinWalls.h"
#include "game_core/table/coins/Gift.h"
#include "game_core/table/TablePopups.h"
#include "game_core/table/TapZone.h"
#include "game_core/table/Walls.h"
#include "platform/physics/Physics.h"
#include "platform/core/ThreadPool.h"
#include "platform/engine/Application.h"
#include "platform/engine/Event.h"
#include "platform/engine/Input.h"
#include "platform/engine/RunReport.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/storage/Preferences.h"
#include "popups/PopupsManager.h"
#include "popups/rewards/RewardAnimatorPopup.h"
#include "services/PrivacyPolicyManager.h"
#include "support/EngineFixture.h"
#include "support/LobbyDriver.h"

using Tollgrove::Entity::Gift;
using Tollgrove::Enums::Sort;

// The game booted as a headless run boots it, into its first room.
class RoomTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Boot();
    }
    void TearDown() override {
        PrivacyPolicyManager::AnswerForThePlayer = false;
        engine::ThreadPool::Shared().WaitIdle();
        engine::RunReport::Clear();
        GameContext::Clear();
        GameInfoHelper::ResetForTests();
        EngineFixture::TearDown();
    }
    void Boot() {
        PrivacyPolicyManager::AnswerForThePlayer = true;
        GameBoot::Start();
        ASSERT_TRUE(LobbyDriver::TapFirstPortal());  // the game opens on the lobby
        ASSERT_TRUE(FramesUntil([] {
            auto* scenes = ScenesManager::Instance();
            return scenes && !scenes->IsLoading() && scenes->IsGame() && engine::Engine::FindObjectOfType<TapZone>();
        }));
    }
    // Ends the run as the runner does, then starts the game again on the same data folder.
    void Restart() {
        test::EndRunKeepingTheDataFolder();
        Boot();
    }
    bool FramesUntil(const std::function<bool()>& done, int limit = 900) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    static std::vector<Gift*> Table() {
        std::vector<Gift*> out;
        for (auto& ref : Player::Instance()->AllCoins)
            if (Gift* g = ref.Get()) out.push_back(g);
        return out;
    }
    // A press and release over the table's drop zone, through the touch path.
    void Tap(float u, float v) {
        auto* zone = engine::Engine::FindObjectOfType<TapZone>();
        engine::Bounds b = zone->GetComponent<engine::BoxCollider>()->bounds();
        engine::Vector3 target{b.min().x + b.size().x * u, b.center.y, b.min().z + b.size().z * v};
        engine::Vector3 screen = engine::Camera::Main()->WorldToScreenPoint(target);
        engine::Input::FeedMouseMove({screen.x, screen.y});
        engine::Input::FeedMouseButton(0, true, {screen.x, screen.y});
        Frames(1);
        engine::Input::FeedMouseButton(0, false, {screen.x, screen.y});
        Frames(1);
    }
};

TEST_F(RoomTest, TheFirstEntryFillsTheTableWithCoinsAndTheSpecialObjects) {
    std::vector<Gift*> table = Table();
    EXPECT_EQ(table.size(), 20u);
    std::multiset<Sort> sorts;
    for (Gift* g : table) sorts.insert(g->Sort);
    EXPECT_EQ(sorts.count(Sort::MegaCoin), 1u);
    EXPECT_EQ(sorts.count(Sort::Walls), 1u);
    EXPECT_EQ(sorts.count(Sort::None), 1u);  // the secret box
    EXPECT_GE(sorts.count(Sort::Simple), 16u);
    // Everything lies on the table in front of the pusher, nothing inside it.
    for (Gift* g : table) {
        engine::Vector3 p = g->transform()->Position();
        EXPECT_LT(p.z, -1.6f);
        EXPECT_GT(p.z, -6.9f);
        EXPECT_LT(std::abs(p.x), 3.0f);
    }
    EXPECT_EQ(engine::Engine::FindObjectOfType<CoinReplacement>(), nullptr);  // done and gone
}

TEST_F(RoomTest, TappedCoinsAndTheFilledTableComeBackAfterARestart) {
    EXPECT_EQ(LobbyDriver::CloseTutorialPopups(), 4);  // a new player's first visit
    Seconds(1);
    for (int i = 0; i < 3; ++i) {
        Tap(0.2f + 0.3f * i, 0.5f);
        Seconds(0.2);
    }
    Seconds(3);
    std::vector<Gift*> before = Table();
    ASSERT_GE(before.size(), 22u);  // the fill and the taps that stayed
    std::map<Sort, int> sorts;
    for (Gift* g : before) ++sorts[g->Sort];

    Restart();
    std::vector<Gift*> after = Table();
    EXPECT_EQ(after.size(), before.size());
    std::map<Sort, int> restored;
    for (Gift* g : after) {
        ++restored[g->Sort];
        EXPECT_TRUE(g->IsWasFirstCollision());
    }
    EXPECT_EQ(restored, sorts);
}

// Where a player's finger lands: the band in front of the scraper, a finger tall on the screen,
// at the sides and in the middle (rows counted from the top of a 540x960 screen).
TEST_F(RoomTest, ATapAnywhereOnTheBandInFrontOfTheScraperDropsACoin) {
    LobbyDriver::CloseTutorialPopups();
    Seconds(1);
    // Counted by the drop itself: the balance also moves by coins regenerated on the real clock
    // and by coins pushed into the collector meanwhile.
    int dropped = 0;
    engine::SubscriptionSet subs;
    subs += TapZone::UserDroppedCoin.Subscribe([&] { ++dropped; });
    for (float x : {90.0f, 270.0f, 450.0f})
        for (float row : {260.0f, 290.0f, 310.0f, 330.0f, 345.0f}) {
            const int before = dropped;
            const engine::Vector2 at{x, engine::Screen::Height() - row};
            engine::Input::FeedMouseMove(at);
            engine::Input::FeedMouseButton(0, true, at);
            Frames(1);
            engine::Input::FeedMouseButton(0, false, at);
            Seconds(1);  // the drop slots load again
            EXPECT_EQ(dropped, before + 1) << "a tap at " << x << "," << row;
        }
}

TEST_F(RoomTest, LoweredWallsLieInsideTheTableAndRaisedOnesCloseTheFrontCorners) {
    auto* walls = engine::Engine::FindObjectOfType<Tollgrove::Walls>();
    ASSERT_NE(walls, nullptr);
    engine::Transform* left = walls->transform()->Find("RiseLeft");
    ASSERT_NE(left, nullptr);
    auto top = [&] { return left->GetComponent<engine::BoxCollider>()->bounds().max().y; };
    EXPECT_LE(top(), 0.0f);
    Tollgrove::Entity::CoinWalls::ActivateWalls.Raise();
    ASSERT_TRUE(FramesUntil([&] { return walls->IsWaiting(); }));
    engine::Bounds up = left->GetComponent<engine::BoxCollider>()->bounds();
    EXPECT_NEAR(up.min().y, 0.0f, 0.05f);
    EXPECT_GT(up.max().y, 0.9f);
    // From the front edge to the side wall.
    EXPECT_NEAR(up.min().z, -6.9f, 0.05f);
    EXPECT_NEAR(up.max().z, -4.6f, 0.05f);
    EXPECT_NEAR(up.min().x, -3.0f, 0.05f);  // along the table's left edge
}

TEST_F(RoomTest, ThePopupManagerInstallsTheTablesHooksAndASecretBoxPaysThroughItsPopup) {
    PopupsManager* popups = PopupsManager::Instance();
    ASSERT_NE(popups, nullptr);
    ASSERT_TRUE(TablePopups::ShowOutOfCoins && TablePopups::ShowSecretBox && TablePopups::IsInputDisabled);
    EXPECT_FALSE(TablePopups::InputDisabled());
    popups->DisableInput();
    EXPECT_TRUE(TablePopups::InputDisabled());
    popups->EnableInput();

    // A secret box in the collector opens its popup; collecting it pays the reward.
    Player* player = Player::Instance();
    const int coins = player->Coins(), gold = player->Gold();
    Gift* box = nullptr;
    for (Gift* g : Table())
        if (g->Category == "SecretBox") box = g;
    ASSERT_NE(box, nullptr);
    box->transform()->SetPosition({0, -1.0f, -8.0f});
    ASSERT_TRUE(FramesUntil([&] { return popups->IsShowing(); }, 120));
    auto* shown = dynamic_cast<RewardAnimatorPopup*>(popups->GetLastPopup());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetPopupType(), Tollgrove::Enums::PopupType::SecretBoxPopup);
    ASSERT_TRUE(shown->GetReward().has_value());
    Tollgrove::Popups::Reward reward = *shown->GetReward();
    Seconds(1);
    shown->OnBackKey();
    Seconds(1);
    EXPECT_EQ(player->Gold(), gold + reward.Golds);
    EXPECT_GE(player->Coins(), coins + reward.Coins);  // and the box's own coin

    // The manager gone, the table sees no popups.
    engine::DestroyImmediate(popups->gameObject());
    EXPECT_FALSE(TablePopups::ShowOutOfCoins);
    EXPECT_FALSE(TablePopups::InputDisabled());
}
