/*
 * Runs a Player on the game-core fixture and checks three things: what its setters announce, when
 * its record reaches the disk, and how a room's table survives a scene switch. Setters change the
 * record and mark it dirty, frames of game time decide when a background write starts on the
 * shared thread pool, and a forced save writes on the calling thread. Tests therefore wait for the
 * pool to go idle before they read the file or the write counter. The coins of a room pass through
 * the saved record: leaving the room empties the live lists, and LoadTableCoins builds them again
 * from the saved entries.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "GameCoreFixture.h"
#include "game_core/economy/GameEventHandler.h"
#include "game_core/table/coins/Gift.h"
#include "game_core/table/Spawner.h"
#include "platform/physics/Physics.h"
#include "platform/core/ThreadPool.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Transform.h"
#include "platform/storage/Files.h"
#include "screens/hud/XpProgressBar.h"

using Tollgrove::Entity::Gift;
using Tollgrove::Enums::Sort;
using Tollgrove::Spawners::Spawner;
using Field = Player::PlayerField;

class PlayerTest : public GameCoreFixture {
protected:
    void SetUp() override {
        GameCoreFixture::SetUp();
        Install(SettingsJson());
        InstallFlow();
        // Only these three category and sort pairs get a template, so a saved gift of another sort
        // has nothing to spawn from; a test below relies on that. The lambda takes copies by
        // init-capture because it outlives the loop iteration and its structured bindings.
        for (auto [name, category, sort] : {std::tuple{"CoinSimple", "Coin", Sort::Simple},
                                            std::tuple{"CoinSilver", "Coin", Sort::Silver},
                                            std::tuple{"GoldBar", "Gold", Sort::Bar}})
            engine::Templates::Register(name, [category = std::string(category), sort = sort](engine::GameObject& g) {
                auto* gift = g.AddComponent<Gift>();
                gift->Category = category;
                gift->Sort = sort;
            });
        // Counts write attempts, since each write passes the Scrambled step once. Returning true
        // lets the write go on; false would stop it at that step.
        GameInfoHelper::SetInterruptForTests([this](GameInfoHelper::Step s) {
            if (s == GameInfoHelper::Step::Scrambled) ++writes_;
            return true;
        });
    }
    void TearDown() override {
        engine::Files::SetWriteFaultForTests(nullptr);
        GameCoreFixture::TearDown();
    }
    // A scene switch as the scene manager makes it.
    void SwitchTo(const std::string& scene) {
        Scenes()->LevelStartLoading.Raise();
        EnterScene(scene);
        Scenes()->LevelLoaded.Raise();
    }
    // Waits for the pool first, so a write still under way cannot be missed. Returns -1 when no
    // record could be loaded, a value the callers never expect.
    int SavedCoins() {
        engine::ThreadPool::Shared().WaitIdle();
        auto info = GameInfoHelper::Load(GameInfoHelper::FilePath());
        return info ? info->Coins : -1;
    }
    // Atomic because background writes raise it on a pool thread while the test thread reads it.
    std::atomic<int> writes_{0};
};

TEST_F(PlayerTest, SettersActOnlyOnAChangeAndRaiseTheirField) {
    Player* player = CreatePlayer();
    engine::ThreadPool::Shared().WaitIdle();
    std::vector<Field> seen;
    auto sub = player->EntitiesChanged.Subscribe([&](const std::vector<Field>& f) { seen.insert(seen.end(), f.begin(), f.end()); });
    player->Save(false);  // mark clean first: the first write happened at creation
    Seconds(31);
    engine::ThreadPool::Shared().WaitIdle();
    ASSERT_FALSE(player->NeedsSave());

    // Setting the current value must neither raise an event nor mark the record dirty, otherwise
    // an idle player would be written again and again.
    player->SetCoins(player->Coins());
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(player->NeedsSave());

    player->SetXp(3);
    player->SetLevel(2);
    player->SetCoins(7);
    player->SetGold(1);
    player->SetBottles(9);
    player->SetShake(4);
    player->SetSpins(2);
    // One entry per setter, in call order, so a setter that raised twice or raised a neighbour's
    // field would show here.
    EXPECT_EQ(seen, (std::vector<Field>{Field::Xp, Field::Level, Field::Coins, Field::Golds, Field::Bottles,
                                        Field::Shake, Field::Spins}));
    EXPECT_TRUE(player->NeedsSave());
    EXPECT_EQ(player->Info->Golds, 1);
    player->SetCoins(-5);  // no setter clamps
    EXPECT_EQ(player->Coins(), -5);
}

TEST_F(PlayerTest, DirtyRecordIsWrittenAtMostOnceEveryThirtySecondsOfGameTime) {
    Player* player = CreatePlayer();
    engine::ThreadPool::Shared().WaitIdle();
    int afterStart = writes_;  // the first run's record
    EXPECT_EQ(afterStart, 1);
    // Moves past the interval that began with the first write, so the next change is due at once.
    Seconds(31);
    player->SetCoins(1);  // more than 30 s since start: written on the next frame
    Frames(1);
    engine::ThreadPool::Shared().WaitIdle();
    EXPECT_EQ(writes_, afterStart + 1);
    EXPECT_EQ(SavedCoins(), 1);

    // Timeline from the last write: 2 is set at about 0 s and 3 at 10 s, nothing is written by 25
    // s, and one write follows before 31 s. Both changes share that write, which holds the latest
    // value, 3.
    player->SetCoins(2);
    Seconds(10);
    player->SetCoins(3);
    Seconds(15);
    engine::ThreadPool::Shared().WaitIdle();
    EXPECT_EQ(writes_, afterStart + 1);  // still inside the 30 s
    Seconds(6);
    engine::ThreadPool::Shared().WaitIdle();
    EXPECT_EQ(writes_, afterStart + 2);
    EXPECT_EQ(SavedCoins(), 3);
    Seconds(40);
    engine::ThreadPool::Shared().WaitIdle();
    EXPECT_EQ(writes_, afterStart + 2);  // nothing changed since
}

TEST_F(PlayerTest, AFailedBackgroundWriteIsRetried) {
    Player* player = CreatePlayer();
    engine::ThreadPool::Shared().WaitIdle();
    Seconds(31);
    // Returning false fails the write at whichever stage asks first, so 42 never reaches the file
    // in this round.
    engine::Files::SetWriteFaultForTests([](auto&, engine::Files::WriteStage) { return false; });
    player->SetCoins(42);
    Frames(1);
    engine::ThreadPool::Shared().WaitIdle();
    engine::Files::SetWriteFaultForTests(nullptr);
    // The failure happens on the pool thread, so the player gets one frame to mark the record
    // dirty again. The fault is already lifted, and the 31 s below give the retry a full interval
    // to come due.
    Frames(1);
    EXPECT_TRUE(player->NeedsSave());
    Seconds(31);
    engine::ThreadPool::Shared().WaitIdle();
    EXPECT_EQ(SavedCoins(), 42);
}

TEST_F(PlayerTest, AForcedWriteWaitsForTheRunningOneAndWritesTheNewerRecord) {
    Player* player = CreatePlayer();
    engine::ThreadPool::Shared().WaitIdle();
    Seconds(31);
    std::promise<void> entered, release;
    auto releaseFuture = release.get_future().share();
    // Only the first write may block. The forced write passes the same hook later, and a second
    // set_value on the promise would throw.
    std::atomic<bool> first{true};
    GameInfoHelper::SetInterruptForTests([&](GameInfoHelper::Step s) {
        if (s == GameInfoHelper::Step::Scrambled && first.exchange(false)) {
            entered.set_value();
            releaseFuture.wait();
        }
        return true;
    });
    player->SetCoins(10);
    Frames(1);  // the timed write starts on the pool thread and holds the lock
    // Once this returns, the pool write has already scrambled its text with 10 coins, so the 11
    // set below can reach the file only through the forced write.
    entered.get_future().wait();
    EXPECT_TRUE(GameInfoHelper::IsBusy());
    player->SetCoins(11);
    // Save(true) blocks this thread, so another one has to release the pool write or the test
    // would hang. The delay gives the forced save time to start waiting first.
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        release.set_value();
    });
    player->Save(true);  // blocks until the pool write is done, then writes here
    releaser.join();
    EXPECT_FALSE(GameInfoHelper::IsBusy());
    EXPECT_EQ(SavedCoins(), 11);
    EXPECT_TRUE(player->NeedsSave());  // a forced write leaves the timed one due
}

TEST_F(PlayerTest, LeavingARoomAndComingBackRestoresItsTable) {
    Player* player = CreatePlayer();
    SwitchTo("Scene1");
    Gift* coin = Spawner::SpawnCoin("Coin", Sort::Simple, {1.5f, 0.25f, -4.0f}, engine::Quaternion::Euler(0, 90, 0), true, true);
    Gift* bar = Spawner::SpawnCoin("Gold", Sort::Bar, {-2.0f, 0.5f, -6.0f}, engine::Quaternion::Euler(0, 0, 0), true, true);
    ASSERT_TRUE(coin && bar);
    EXPECT_EQ(player->AllCoins.size(), 2u);
    // The silver and gold sorts stay out of SimpleCoins; here only the one simple coin is in it.
    EXPECT_EQ(player->SimpleCoins.size(), 1u);
    player->AddGift(coin);  // already there
    EXPECT_EQ(player->AllCoins.size(), 2u);

    // The new value must differ from the old one, because an unchanged balance would skip the
    // copy.
    player->SetCoins(player->Coins() - 1);  // a change copies the table into the record
    ASSERT_TRUE(player->Info->GetGifts("Room1"));
    EXPECT_EQ(player->Info->GetGifts("Room1")->at("Gold").size(), 1u);

    std::vector<Gift*> gone;
    auto sub = Gift::OnDisappeared.Subscribe([&](Gift* g) { gone.push_back(g); });
    SwitchTo("LobbyScene");
    EXPECT_EQ(gone.size(), 2u);
    EXPECT_TRUE(player->AllCoins.empty());
    player->SetCoins(player->Coins() - 1);  // outside a room the saved tables stay as they are
    // The size counts categories, not gifts: one key for "Coin" and one for "Gold".
    EXPECT_EQ(player->Info->GetGifts("Room1")->size(), 2u);

    SwitchTo("Scene1");
    player->LoadTableCoins();
    ASSERT_EQ(player->AllCoins.size(), 2u);
    EXPECT_EQ(player->SimpleCoins.size(), 1u);
    for (const auto& ref : player->AllCoins) {
        Gift* g = ref.Get();
        ASSERT_TRUE(g);
        // A restored gift counts as already landed and stays silent, unlike one that has just been
        // dropped.
        EXPECT_TRUE(g->IsWasFirstCollision());
        EXPECT_FALSE(g->IsPlaySoundHit());
        // Position and rotation must survive the trip through the saved texts. The angle has the
        // wider tolerance because it also goes through a quaternion.
        if (g->Sort == Sort::Simple) {
            EXPECT_NEAR(g->transform()->Position().x, 1.5f, 1e-5);
            EXPECT_NEAR(g->transform()->EulerAngles().y, 90.0f, 1e-3);
        }
    }
}

TEST_F(PlayerTest, CoinsAddedWhileAwayWaitAtTheCollectorOfTheirRoom) {
    Player* player = CreatePlayer();
    SwitchTo("BonusWheel");
    // The player is not in Room1 now, so this changes only the saved record; the coins appear when
    // that room's table is loaded.
    player->AddCoinsData("Room1", "Coin", Sort::Silver, 3);
    player->AddCoinsData("Room1", "Coin", Sort::MegaCoin, 1);  // no such template any more: skipped
    player->Info->Gifts["Room1"]["Coin"].push_back({"17", "broken"});  // unreadable: skipped
    EXPECT_TRUE(player->NeedsSave());
    SwitchTo("Scene1");
    player->LoadTableCoins();
    // Five entries were saved: three silver coins, one without a template and one with two texts
    // where a record needs seven. The last two are dropped without stopping the load.
    ASSERT_EQ(player->AllCoins.size(), 3u);
    engine::Vector3 p = player->AllCoins[0]->transform()->Position();
    EXPECT_NEAR(p.y, -0.8f, 1e-5);
    EXPECT_NEAR(p.z, -8.888f, 1e-5);
    // A fresh fill of the room starts from an empty saved table.
    player->RemoveCoinsForCurrentGame();
    // The room keeps its key with an empty table, so GetGifts still returns a pointer that can be
    // followed.
    EXPECT_TRUE(player->Info->GetGifts("Room1")->empty());
}

TEST_F(PlayerTest, ANewConfigurationResetsStartBalancesOnlyBeforeTheFirstRoom) {
    Player* player = CreatePlayer();
    engine::Json json = SettingsJson();
    json["Coins"] = 500;
    json["Golds"] = 2;
    json["Bottles"] = 7;
    auto next = Install(json);
    std::vector<std::pair<int, SourceNewCoins>> coins;
    std::vector<int> golds;
    auto a = GameEventHandler::AddedCoins.Subscribe([&](const AddedCoinsParams& p) { coins.push_back({p.Coins, p.Source}); });
    auto b = GameEventHandler::AddGolds.Subscribe([&](int g) { golds.push_back(g); });
    player->UpdateConfig(*next);
    EXPECT_EQ(player->Coins(), 500);
    EXPECT_EQ(player->Gold(), 2);
    EXPECT_EQ(player->Bottles(), 7);
    // The two events carry different things. Coins report the new balance, 500, and not the rise
    // from the start balance of 100; gold reports the difference, -3, for a balance that ends at
    // 2.
    EXPECT_EQ(coins, (std::vector<std::pair<int, SourceNewCoins>>{{500, SourceNewCoins::CheatPanel}}));
    EXPECT_EQ(golds, (std::vector<int>{-3}));

    // From here on the balance belongs to the player: a configuration with 1 coin changes nothing
    // and raises no second event.
    player->Statistic().WasInGame = true;
    json["Coins"] = 1;
    player->UpdateConfig(*Install(json));
    EXPECT_EQ(player->Coins(), 500);
    EXPECT_EQ(coins.size(), 1u);
}

TEST_F(PlayerTest, TheNextStartReadsWhatTheLastOneSaved) {
    Player* player = CreatePlayer();
    player->SetCoins(321);
    player->SetLastPlayedTime();
    player->Save(true);
    // The reset also ends the engine state made in SetUp, so physics and settings are installed
    // again before the second player is created. Only the saved file carries the 321 coins over.
    engine::Engine::Reset();  // the process ends; a new one starts on the same folder
    engine::Physics::Install();
    GameInfoHelper::SetInterruptForTests(nullptr);
    Install(SettingsJson());
    Player* again = CreatePlayer();
    EXPECT_EQ(again->Coins(), 321);
    EXPECT_EQ(again->Info->GetLastPlayedDateTime(), now_);
}

TEST_F(PlayerTest, ALevelSetFromOutsideAnnouncesTheNewLevelsEntry) {
    Player* player = CreatePlayer();
    player->SetXp(4);
    std::vector<std::tuple<int, int, int>> seen;  // (entry's Xp, level, xp)
    auto sub = XpProgressBar::ChangedLevel.Subscribe(
        [&](const std::shared_ptr<Tollgrove::Config::LevelUp>& entry, int level, int xp) { seen.emplace_back(entry->Xp, level, xp); });
    // The caller passes just the level. The player takes it over, and the event goes out with the
    // matching configuration entry and the player's current XP of 4.
    XpProgressBar::RiseChangedLevel(3);
    EXPECT_EQ(player->Level(), 3);
    EXPECT_EQ(seen, (std::vector<std::tuple<int, int, int>>{{20, 3, 4}}));  // level 3's entry, not level 1's
}
