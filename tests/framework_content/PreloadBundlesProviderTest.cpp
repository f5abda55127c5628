/*
 * Checks which bundles a PreloadBundlesProvider has the cache keep and in what order it offers
 * them for preloading. The fixture builds settings with shared content and a flow of numbered
 * rooms, and Provider joins them with a player of the given level, so changes to flow or settings
 * have to come before that call. The tests then change the level, the scene or the offers and
 * compare the provider's queue with the manager's records. Most addresses are never fetched:
 * writing a file into the cache takes the place of a finished preload, and only the last test
 * really downloads.
 */
#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "framework/startup/ScenesManager.h"
#include "framework/content/PreloadBundlesProvider.h"
#include "game_core/flow/GameContext.h"
#include "game_core/flow/GameFlow.h"
#include "game_core/player/GameInfo.h"
#include "game_core/flow/GameSettings.h"
#include "game_core/player/Player.h"
#include "offers/OffersManager.h"
#include "platform/engine/SceneManager.h"

namespace {

using Names = std::vector<std::string>;

// The part after the last slash is also the file name in the cache, so Cdn("room_1") and a cache
// write of "room_1.bundle" mean the same bundle.
std::string Cdn(const std::string& name) { return "https://cdn.example/bundles/" + name + ".bundle"; }

class PreloadBundlesProviderTest : public ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        MakeManager();
        player_ = engine::GameObject::Create("Player")->AddComponent<Player>();
        player_->Info = std::make_shared<GameInfo>();
        scenes_ = engine::GameObject::Create("ScenesManager")->AddComponent<ScenesManager>();
        offers_ = engine::GameObject::Create("OffersManager")->AddComponent<OffersManager>();
        settings_ = std::make_shared<Tollgrove::Config::GameSettings>();
        settings_->StandardPrizes = Prizes("std_icons", {"std_candy", "std_gems"});
        for (const char* puzzle : {"puzzle_1", "puzzle_2"}) {
            Tollgrove::Config::PuzzleData p;
            p.Name = puzzle;
            p.Prefab = AssetBundleObject(Cdn(puzzle), 0, puzzle);
            settings_->Puzzles.push_back(p);
        }
    }
    void TearDown() override {
        // The flow was stored through a static call and would otherwise still be there for the
        // next test.
        GameContext::Clear();
        ContentFixture::TearDown();
    }

    static std::shared_ptr<PrizesData> Prizes(const std::string& icons, const Names& items) {
        auto prizes = std::make_shared<PrizesData>();
        prizes->Icons = std::make_shared<AssetBundleObject>(Cdn(icons), 0, "");
        for (const auto& item : items) prizes->Items.emplace_back(Cdn(item), 0, item);
        return prizes;
    }
    static std::shared_ptr<Game> Room(int n, int level) {
        // All names follow from the number: Room(2, 5) has the scene Room2, unlocks at level 5 and
        // uses the bundles room_2, portal_2, icons_2 and prizes_2.
        auto game = std::make_shared<Game>();
        const std::string id = std::to_string(n);
        game->Name = "Room" + id;
        game->RoomConfig.Level = level;
        game->Scene = std::make_shared<Scene>("Room" + id, "");
        game->Scene->AssetBundleUrl = Cdn("room_" + id);
        game->Portal = std::make_shared<AssetBundleObject>(Cdn("portal_" + id), 0, "Portal" + id);
        game->Prizes = Prizes("icons_" + id, {"prizes_" + id});
        return game;
    }
    // Rooms unlocking at 1, 5 and 10, and one lobby.
    std::shared_ptr<GameFlow> Flow(std::vector<std::shared_ptr<Game>> games = {Room(1, 1), Room(2, 5), Room(3, 10)}) {
        auto lobby = std::make_shared<Lobby>();
        lobby->Name = "Lobby";
        lobby->Scene = std::make_shared<Scene>("Lobby", "");
        lobby->Scene->AssetBundleUrl = Cdn("lobby");
        flow_ = std::make_shared<GameFlow>(std::vector<std::shared_ptr<Scene>>{}, std::move(games), std::vector<std::shared_ptr<Lobby>>{lobby});
        GameContext::SetGameFlow(flow_);
        return flow_;
    }
    // Sets the level first, since the provider picks its rooms by it, and builds the default flow
    // only if the test has not made one. Calling it again replaces the provider but keeps the
    // flow.
    PreloadBundlesProvider& Provider(int level) {
        player_->Info->Level = level;
        if (!flow_) Flow();
        provider_ = std::make_shared<PreloadBundlesProvider>(manager_, offers_, scenes_, settings_, flow_, player_);
        provider_->UpdateBundles(settings_, flow_);
        return *provider_;
    }
    Names CurrentRooms() const {
        Names names;
        for (const auto& g : provider_->CurrentGames()) names.push_back(g->Name);
        return names;
    }
    bool Required(const std::string& name) const {
        auto data = manager_->FindAssetBundle(Cdn(name));
        // An unknown bundle fails the test here. EXPECT_FALSE(Required(...)) therefore means that
        // the bundle is registered but not required, and a missing record cannot pass for that.
        EXPECT_TRUE(data) << name;
        return data && data->Required;
    }
    // Enters a scene the way the provider sees it: the scene is added at the next free build index
    // and loaded, a frame lets the change happen, and only then is LevelLoaded raised, so that
    // listeners find the new scene active.
    void Play(const std::string& scene) {
        engine::SceneManager::Register(static_cast<int>(engine::SceneManager::SceneCountInBuildSettings()), scene, [] {});
        engine::SceneManager::LoadScene(scene);
        Frames(1);
        scenes_->LevelLoaded.Raise();
    }
    // Within a room the order is scene, prizes, portal, icons; the queue tests rely on it.
    static Names Room3Bundles() { return {Cdn("room_3"), Cdn("prizes_3"), Cdn("portal_3"), Cdn("icons_3")}; }

    Player* player_ = nullptr;
    ScenesManager* scenes_ = nullptr;
    OffersManager* offers_ = nullptr;
    std::shared_ptr<Tollgrove::Config::GameSettings> settings_;
    std::shared_ptr<GameFlow> flow_;
    std::shared_ptr<PreloadBundlesProvider> provider_;
};

TEST_F(PreloadBundlesProviderTest, TheCurrentRoomsFollowThePlayersLevel) {
    // The current rooms are the last one unlocked and the one after it. With unlocks at 1, 5 and
    // 10, level 7 has reached Room2 but not Room3 and gives both; level 10 has reached Room3,
    // which has no successor. Level 0 is below every room and is treated like level 1.
    const std::vector<std::pair<int, Names>> cases = {
        {0, {"Room1", "Room2"}}, {1, {"Room1", "Room2"}}, {4, {"Room1", "Room2"}}, {5, {"Room2", "Room3"}},
        {7, {"Room2", "Room3"}}, {10, {"Room3"}},         {12, {"Room3"}},
    };
    for (const auto& [level, rooms] : cases) {
        Provider(level);
        EXPECT_EQ(CurrentRooms(), rooms) << "level " << level;
    }
}

TEST_F(PreloadBundlesProviderTest, AFlowWithoutRoomsHasNoCurrentRoom) {
    Flow({});
    Provider(3);
    EXPECT_TRUE(provider_->CurrentGames().empty());
    // Without rooms, what remains is the shared content, with the lobby at the end.
    EXPECT_EQ(provider_->Queue(), (Names{Cdn("std_icons"), Cdn("puzzle_1"), Cdn("puzzle_2"), Cdn("std_candy"), Cdn("std_gems"), Cdn("lobby")}));
}

TEST_F(PreloadBundlesProviderTest, TheCacheKeepsWhatTheCurrentRoomsAndTheSharedContentNeed) {
    offers_->AssetBundles = {std::make_shared<AssetBundleData>(Cdn("offer_views"), 0, true)};
    Provider(5);
    // At level 5 rooms 2 and 3 are current. The portals of all three rooms are kept, portal_1
    // included, while the scene, icons and prizes of room 1 are registered without being required.
    for (const char* name : {"portal_1", "portal_2", "portal_3", "room_2", "icons_2", "prizes_2", "room_3", "icons_3", "prizes_3", "lobby",
                             "puzzle_1", "puzzle_2", "std_icons", "std_candy", "std_gems", "offer_views"})
        EXPECT_TRUE(Required(name)) << name;
    for (const char* name : {"room_1", "icons_1", "prizes_1"}) EXPECT_FALSE(Required(name)) << name;
}

TEST_F(PreloadBundlesProviderTest, EmptyUrlsAreSkippedAndRepeatedFileNamesMerge) {
    auto room1 = Room(1, 1), room2 = Room(2, 5), room3 = Room(3, 10);
    // Empty addresses come from three places here: a portal, a prize item and, below, a puzzle
    // without a prefab. None may reach the queue or the manager.
    room2->Portal->AssetBundleUrl = "";
    room2->Prizes->Items.emplace_back("", 0, "Nothing");
    // Room 1 is not current, but its icons are also the standard ones under another address.
    room1->Prizes->Icons->AssetBundleUrl = "https://mirror.example/other/std_icons.bundle";
    Tollgrove::Config::PuzzleData noPicture;
    noPicture.Name = "blank";
    settings_->Puzzles.push_back(noPicture);
    Flow({room1, room2, room3});
    Provider(5);
    // Both addresses end in std_icons.bundle and so share one record. It carries the mirror
    // address, and it is required because of the standard prizes; room 1, not being current, would
    // not make it so.
    EXPECT_TRUE(manager_->FindAssetBundle("https://mirror.example/other/std_icons.bundle")->Required) << "one record, required by either";
    EXPECT_FALSE(manager_->IsAssetBundleRegistered(Cdn("std_icons"))) << "the first address of the file name is kept";
    for (const auto& url : provider_->Queue()) EXPECT_FALSE(url.empty());
    EXPECT_FALSE(manager_->IsAssetBundleRegistered(""));
}

TEST_F(PreloadBundlesProviderTest, TheQueueFetchesSharedContentThenTheRoomThenTheRest) {
    offers_->AssetBundles = {std::make_shared<AssetBundleData>(Cdn("offer_views"), 0, true)};
    Provider(5);
    // Standard icons and puzzles lead, then come the four bundles of the current room, the
    // standard prizes, the offers and the lobby. The next room is appended last.
    Names expected = {Cdn("std_icons"), Cdn("puzzle_1"), Cdn("puzzle_2"),
                      Cdn("room_2"),    Cdn("prizes_2"), Cdn("portal_2"), Cdn("icons_2"),
                      Cdn("std_candy"), Cdn("std_gems"), Cdn("offer_views"), Cdn("lobby")};
    for (const auto& url : Room3Bundles()) expected.push_back(url);
    EXPECT_EQ(provider_->Queue(), expected);
    EXPECT_EQ(provider_->CurrentGame()->Name, "Room2");
}

TEST_F(PreloadBundlesProviderTest, WhileInAnOlderRoomItComesThirdAndBothCurrentRoomsFollow) {
    Provider(5);
    Play("Room1");
    const Names queue = provider_->Queue();
    ASSERT_GE(queue.size(), 7u);
    // Entries 0 to 2 are the standard icons and the two puzzles, so the room being played starts
    // at index 3 and fills four places.
    EXPECT_EQ(Names(queue.begin() + 3, queue.begin() + 7), (Names{Cdn("room_1"), Cdn("prizes_1"), Cdn("portal_1"), Cdn("icons_1")}));
    // At level 5 the current rooms are 2 and 3. As the player is in neither, both wait at the end,
    // four bundles each.
    EXPECT_EQ(Names(queue.end() - 8, queue.end()),
              (Names{Cdn("room_2"), Cdn("prizes_2"), Cdn("portal_2"), Cdn("icons_2"), Cdn("room_3"), Cdn("prizes_3"), Cdn("portal_3"), Cdn("icons_3")}));
}

TEST_F(PreloadBundlesProviderTest, OnlyEnteringAnotherRoomRebuildsTheQueue) {
    Provider(5);
    Play("Room1");
    // Take the head off the queue: a rebuild would bring it back.
    manager_->cache->Write("std_icons.bundle", Bundle("x").Bytes(), true);
    // Asking for the next bundle drops cached entries from the front, so the queue now starts with
    // puzzle_1. The copy taken next records that state for the comparisons below.
    ASSERT_EQ(provider_->GetAssetBundleToPreload(), Cdn("puzzle_1"));
    const Names consumed = provider_->Queue();
    Play("Lobby");
    EXPECT_EQ(provider_->Queue(), consumed) << "the lobby";
    Play("Room1");
    EXPECT_EQ(provider_->Queue(), consumed) << "the same room";
    Play("Room2");
    // Building the queue does not look at the cache: the standard icons are back in front although
    // their file is still stored. Only the next request for a bundle would pass over them.
    EXPECT_EQ(provider_->Queue().front(), Cdn("std_icons"));
    EXPECT_EQ(provider_->CurrentGame()->Name, "Room2");
}

TEST_F(PreloadBundlesProviderTest, ALevelUpMovesTheRoomsTheCacheKeeps) {
    // At level 4 rooms 1 and 2 are current, so room 1 starts out as required.
    Provider(4);
    manager_->cache->Write("room_1.bundle", Bundle("room_1").Bytes(), true);
    ASSERT_TRUE(manager_->cache->Statistic().Files().at("room_1.bundle").Required);
    // The provider follows the player by itself; UpdateBundles is not called again.
    player_->SetLevel(5);
    EXPECT_EQ(CurrentRooms(), (Names{"Room2", "Room3"}));
    EXPECT_FALSE(Required("room_1"));
    EXPECT_TRUE(Required("room_3"));
    // The flag is kept in two places, the manager's record and the cache's entry for the stored
    // file, and a level change has to reach both.
    EXPECT_FALSE(manager_->cache->Statistic().Files().at("room_1.bundle").Required) << "now evictable";
    const Names queue = provider_->Queue();
    EXPECT_EQ(Names(queue.end() - 4, queue.end()), Room3Bundles()) << "the next room comes last";
    player_->SetCoins(100);  // other fields change nothing
    EXPECT_EQ(CurrentRooms(), (Names{"Room2", "Room3"}));
}

TEST_F(PreloadBundlesProviderTest, AboveEveryRoomOnlyTheLastIsCurrent) {
    Provider(12);
    EXPECT_TRUE(Required("room_3"));
    EXPECT_FALSE(Required("room_2"));
    const Names queue = provider_->Queue();
    // The last room takes the place of the current one, directly behind the three shared entries.
    EXPECT_EQ(Names(queue.begin() + 3, queue.begin() + 7), Room3Bundles());
    EXPECT_EQ(queue.back(), Cdn("lobby")) << "no next room";
}

TEST_F(PreloadBundlesProviderTest, TheOffersAreRegisteredOnceReady) {
    Provider(1);
    EXPECT_FALSE(manager_->IsAssetBundleRegistered(Cdn("offer_views")));
    // The list is filled before the event is raised, because the provider reads it in response to
    // that event.
    offers_->AssetBundles = {std::make_shared<AssetBundleData>(Cdn("offer_views"), 0, true)};
    OffersManager::Initialized.Raise();
    EXPECT_TRUE(Required("offer_views"));
}

TEST_F(PreloadBundlesProviderTest, APriorityListGoesFirstAndGivesWayWhenDone) {
    Provider(1);
    const Names priority = {Cdn("room_3"), Cdn("portal_3")};
    provider_->SetFirstPriorityPreloadList(priority);
    // The priority list is searched in order for the first bundle that is not cached yet. Whether
    // a file was stored as required makes no difference: room_3 is written with false and portal_3
    // with true, and both count as done.
    EXPECT_EQ(provider_->GetAssetBundleToPreload(), Cdn("room_3"));
    manager_->cache->Write("room_3.bundle", Bundle("room_3").Bytes(), false);
    EXPECT_EQ(provider_->GetAssetBundleToPreload(), Cdn("portal_3"));
    manager_->cache->Write("portal_3.bundle", Bundle("portal_3").Bytes(), true);
    EXPECT_EQ(provider_->GetAssetBundleToPreload(), Cdn("std_icons")) << "back to the queue";
    EXPECT_EQ(provider_->FirstPriorityPreloadList(), std::optional<Names>(priority)) << "the list itself is kept";
}

TEST_F(PreloadBundlesProviderTest, ABundleThatKeepsFailingCannotHoldBackTheOthers) {
    std::vector<std::string> preloaded;
    // Declared after the vector its callback writes to, so it is destroyed first.
    auto sub = manager_->AssetBundlePreloaded().Subscribe([&](const PreloadAssetBundleEventArgs& a) { preloaded.push_back(a.AssetBundleUrl); });
    // Everything the queue names is on the device but the standard icons (missing on the server)
    // and the two puzzles behind them.
    settings_->StandardPrizes->Icons->AssetBundleUrl = server_.Url("/bundles/missing_icons.bundle");
    settings_->Puzzles[0].Prefab.AssetBundleUrl = Publish("puzzle_1", Bundle("puzzle_1"));
    settings_->Puzzles[1].Prefab.AssetBundleUrl = Publish("puzzle_2", Bundle("puzzle_2"));
    // With no rooms the queue is just the standard icons, the two puzzles, the two prizes and the
    // lobby; the last three are put into the cache next.
    Flow({});
    for (const char* file : {"std_candy", "std_gems", "lobby"}) manager_->cache->Write(std::string(file) + ".bundle", Bundle(file).Bytes(), true);
    Provider(1);
    manager_->StartAssetBundlesPreload(provider_);
    ASSERT_TRUE(WaitUntil([&] { return preloaded.size() == 2; }, 30));
    // While the icons are held back after a failure, the provider offers the entries behind them,
    // still in queue order.
    EXPECT_EQ(preloaded, (Names{settings_->Puzzles[0].Prefab.AssetBundleUrl, settings_->Puzzles[1].Prefab.AssetBundleUrl}));
    // At least two requests show that the failing bundle was tried again and not given up after
    // its first error.
    EXPECT_GE(server_.Hits("/bundles/missing_icons.bundle"), 2);
    // An entry that is backing off is passed over but not removed, so it stays at the front for
    // the next attempt.
    EXPECT_EQ(provider_->Queue().front(), settings_->StandardPrizes->Icons->AssetBundleUrl) << "still wanted";
}

}  // namespace
