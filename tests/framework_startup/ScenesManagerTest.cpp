/*
 * Drives the scene switcher frame by frame through lobby, room and mini-game switches, and checks
 * which events fire, whether the overlay covers the switch and where a failed switch ends. The
 * fixture turns both load events into strings that carry the loading and overlay flags of that
 * moment, so comparing one vector checks order and state together. A Load call starts a switch,
 * and stepping frames until the loading flag clears finishes it. Rooms, lobbies and scene names
 * come from the flow that StartupFixture builds.
 */
#include <string>
#include <vector>

#include "framework/startup/LoadingScreen.h"
#include "framework/startup/ScenesManager.h"
#include "framework_startup/StartupFixture.h"
#include "game_core/flow/GameContext.h"
#include "game_core/flow/GameFlow.h"
#include "platform/engine/Templates.h"
#include "popups/PopupTemplates.h"
#include "popups/PopupsManager.h"
#include "game_core/player/Player.h"
#include "platform/core/Log.h"
#include "platform/engine/SceneManager.h"

namespace {

class ScenesManagerTest : public StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        InstallFlow();
        player_ = MakePlayer(1);
        MakeSceneManagers();
        // The flags are read inside the handler, so each string freezes the state at the moment of
        // the event, not at the moment of the check.
        subscriptions_ += scenes_->LevelStartLoading.Subscribe([this] {
            events_.push_back(std::string("start loading=") + (scenes_->IsLoading() ? "1" : "0") +
                              " overlay=" + (loading_->State() ? "1" : "0"));
        });
        subscriptions_ += scenes_->LevelLoaded.Subscribe([this] {
            events_.push_back(std::string("loaded ") + ActiveScene() + " loading=" + (scenes_->IsLoading() ? "1" : "0") +
                              " overlay=" + (loading_->State() ? "1" : "0"));
        });
        Frames(1);
    }
    void TearDown() override {
        // The handlers capture this, so they go before the base fixture takes the world down.
        subscriptions_.Clear();
        StartupFixture::TearDown();
    }
    // Steps at most 600 frames, the default limit of FramesUntil; false means the switch was still
    // running after them.
    bool Settled() { return FramesUntil([this] { return !scenes_->IsLoading(); }); }

    Player* player_ = nullptr;
    std::vector<std::string> events_;
    engine::SubscriptionSet subscriptions_;
};

TEST_F(ScenesManagerTest, LobbySwitchRaisesBothEventsBehindTheOverlay) {
    scenes_->LoadLobby();
    // The switch starts at once and holds the overlay under the scene loader's name.
    EXPECT_TRUE(scenes_->IsLoading());
    EXPECT_TRUE(loading_->State());
    EXPECT_TRUE(loading_->view->ActiveSelf());
    EXPECT_EQ(loading_->Sources(), std::vector<std::string>{"SCENE_LOADER"});
    ASSERT_TRUE(Settled());

    // Both entries show loading=1 and overlay=1: the flag and the overlay come down only after the
    // LevelLoaded handler has run.
    EXPECT_EQ(events_, (std::vector<std::string>{"start loading=1 overlay=1", "loaded Lobby1 loading=1 overlay=1"}));
    EXPECT_EQ(ActiveScene(), "Lobby1");
    EXPECT_TRUE(scenes_->IsLobby());
    EXPECT_FALSE(scenes_->IsGame());
    EXPECT_FALSE(loading_->State());
    EXPECT_FALSE(loading_->view->ActiveSelf());
    EXPECT_TRUE(loading_->Sources().empty());

    // Already there: nothing happens, unless forced.
    events_.clear();
    scenes_->LoadLobby();
    EXPECT_FALSE(scenes_->IsLoading());
    EXPECT_FALSE(loading_->State());
    // Five more frames give a late event time to arrive, so the empty list means that no switch
    // ran.
    Frames(5);
    EXPECT_TRUE(events_.empty());
    scenes_->LoadLobby(true, true);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(events_.size(), 2u);
}

TEST_F(ScenesManagerTest, RequestsDuringASwitchAreIgnored) {
    scenes_->LoadGame(flow_->Games()[0]);
    ASSERT_TRUE(scenes_->IsLoading());
    // These three calls land inside the first switch. Even the forced lobby load is dropped, not
    // queued: the scene, the last game and the single pair of events below all belong to room 0.
    scenes_->LoadGame(flow_->Games()[1]);
    scenes_->LoadLobby(true, true);
    scenes_->LoadMinigame("BonusWheel");
    ASSERT_TRUE(Settled());
    EXPECT_EQ(ActiveScene(), "Scene1");
    EXPECT_EQ(scenes_->GetLastGame(), flow_->Games()[0]);
    EXPECT_EQ(scenes_->GetCurrentGame(), flow_->Games()[0]);
    EXPECT_TRUE(scenes_->IsGame());
    EXPECT_EQ(events_, (std::vector<std::string>{"start loading=1 overlay=1", "loaded Scene1 loading=1 overlay=1"}));
}

TEST_F(ScenesManagerTest, RoomSwitchRunsEvenIntoTheActiveRoom) {
    scenes_->LoadGame(flow_->Games()[0]);
    ASSERT_TRUE(Settled());
    // Unlike LoadLobby without force, LoadGame doesn't stop because its scene is already active.
    // Two full switches give 2 + 2 = 4 events.
    scenes_->LoadGame(flow_->Games()[0]);
    EXPECT_TRUE(scenes_->IsLoading());
    ASSERT_TRUE(Settled());
    EXPECT_EQ(events_.size(), 4u);
}

TEST_F(ScenesManagerTest, MinigameLoadsByNameUnlessActive) {
    scenes_->LoadMinigame("BonusWheel");
    ASSERT_TRUE(Settled());
    EXPECT_EQ(ActiveScene(), "BonusWheel");
    EXPECT_FALSE(scenes_->IsGame());
    EXPECT_FALSE(scenes_->IsLobby());
    // Outside a room this call throws instead of returning null, so callers need to ask IsGame
    // first.
    EXPECT_THROW(scenes_->GetCurrentGame(), std::logic_error);
    scenes_->LoadMinigame("BonusWheel");
    EXPECT_FALSE(scenes_->IsLoading());
    EXPECT_EQ(events_.size(), 2u);
}

TEST_F(ScenesManagerTest, FailedRoomContentFallsBackToTheLobbyUnderTheSameHolder) {
    // Games() hands out shared pointers, so the edit below changes the room inside flow_ itself.
    // SetUp builds a new flow for each test, which keeps the change local.
    auto broken = flow_->Games()[1];
    broken->Scene->AssetBundleUrl = "https://cdn.example/bundles/missing.bundle";  // never registered
    bool overlayDropped = false;
    engine::Log::Capture capture;
    scenes_->LoadGame(broken);
    // Stepped by hand instead of through Settled, because the overlay is inspected after each
    // frame. A gap of a single frame between the failed room and the lobby would be caught.
    for (int i = 0; i < 600 && scenes_->IsLoading(); ++i) {
        Frames(1);
        // IsLoading is asked again after the frame, since the overlay may rightly drop in the
        // frame that ends the switch.
        if (scenes_->IsLoading() && !loading_->State()) overlayDropped = true;
    }
    EXPECT_FALSE(overlayDropped);
    EXPECT_EQ(ActiveScene(), "Lobby1");
    EXPECT_FALSE(loading_->State());
    EXPECT_EQ(scenes_->GetLastGame(), broken);  // the failed room stays the last one
    // The start event fires for the room and again for the lobby, but the loaded event fires for
    // the lobby alone. Listeners can't pair starts with loads one to one.
    EXPECT_EQ(events_, (std::vector<std::string>{"start loading=1 overlay=1", "start loading=1 overlay=1",
                                                 "loaded Lobby1 loading=1 overlay=1"}));
}

TEST_F(ScenesManagerTest, FailedContentWithNowhereToGoDropsTheOverlayAndAsksForTheConnection) {
    // The manager template must be registered before the loop instantiates it by name.
    PopupTemplates::Register();
    struct Case {
        const char* what;
        bool lobbyWithoutScene;  // else no lobby at all
        bool lobbyFails;         // the lobby is there but its own content fails too
    } cases[] = {{"no lobby", false, false}, {"a lobby without a scene", true, false}, {"the lobby fails too", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Game and Scene are both copied before the address changes; through the shared pointers
        // the edit would otherwise reach flow_ and the later cases.
        auto room = std::make_shared<Game>(*flow_->Games()[0]);
        room->Scene = std::make_shared<Scene>(*room->Scene);
        room->Scene->AssetBundleUrl = "https://cdn.example/bundles/missing.bundle";
        std::vector<std::shared_ptr<Lobby>> lobbies;
        // This lobby's Scene is never assigned, so the list has an entry but there is nothing to
        // load from it.
        if (c.lobbyWithoutScene) lobbies.push_back(std::make_shared<Lobby>());
        if (c.lobbyFails) {
            auto lobby = std::make_shared<Lobby>();
            lobby->Scene = std::make_shared<Scene>("Lobby1", "");
            lobby->Scene->AssetBundleUrl = "https://cdn.example/bundles/missing-lobby.bundle";
            lobbies.push_back(lobby);
        }
        auto flow = std::make_shared<GameFlow>(std::vector<std::shared_ptr<Scene>>{}, std::vector<std::shared_ptr<Game>>{room}, lobbies);
        GameContext::SetGameFlow(flow);
        // Fresh managers: the flow is read at first use, and alerts are spaced in time.
        engine::Destroy(scenes_->gameObject());
        if (auto* old = PopupsManager::Instance()) engine::Destroy(old->gameObject());
        Frames(1);
        // The SetUp subscriptions belonged to the destroyed manager, so events_ records nothing
        // from this one and the checks below read state instead.
        scenes_ = engine::GameObject::Create("ScenesManager")->AddComponent<ScenesManager>();
        auto* popups = engine::Templates::Instantiate(PopupTemplates::ManagerTemplate)->GetComponent<PopupsManager>();
        ASSERT_NE(popups, nullptr);
        Frames(1);
        engine::Log::Capture capture;
        scenes_->LoadGame(room);
        ASSERT_TRUE(FramesUntil([this] { return !scenes_->IsLoading(); }));
        // Two further frames make sure that the switch stays ended and that the message has been
        // queued or shown.
        Frames(2);
        EXPECT_FALSE(scenes_->IsLoading());
        EXPECT_FALSE(loading_->State());
        EXPECT_TRUE(popups->HasPopupInQueueOrScreen(Tollgrove::Enums::PopupType::MessageDefault));
    }
}

TEST_F(ScenesManagerTest, UnknownSceneEndsTheSwitch) {
    engine::Log::Capture capture;
    // InstallFlow registers no scene of this name. The switch has to end by itself, because
    // requests made while one is running are ignored.
    scenes_->LoadMinigame("NoSuchScene");
    Frames(3);
    EXPECT_FALSE(scenes_->IsLoading());
    EXPECT_FALSE(loading_->State());
    EXPECT_TRUE(capture.Contains("NoSuchScene"));
}

TEST_F(ScenesManagerTest, LobbyFollowsTheUnlockedRooms) {
    // Six rooms to a lobby: build a flow of 30 rooms, one unlocking per level.
    std::vector<std::shared_ptr<Game>> games;
    for (int i = 0; i < 30; ++i) {
        auto game = std::make_shared<Game>();
        game->Name = "R" + std::to_string(i);
        game->RoomConfig.Level = i + 1;
        games.push_back(game);
    }
    engine::Log::Capture capture;  // rooms without their own settings are reported
    flow_->SetGames(games, {}, nullptr);
    struct Case {
        int level;
        const char* lobby;
    };
    // Level N unlocks N rooms. Levels 1 to 6 unlock R0 to R5, which fill the first lobby, and
    // level 7 adds R6, the first room of the second. Level 30 would need 30 / 6 = 5 lobbies, but
    // InstallFlow made two, so the answer stops at the last. Level 0 unlocks nothing and still
    // gives the first.
    for (Case c : {Case{0, "Lobby1"}, Case{6, "Lobby1"}, Case{7, "Lobby2"}, Case{30, "Lobby2"}}) {
        player_->Info->Level = c.level;
        ASSERT_TRUE(scenes_->GetCurrentGameLobby()) << c.level;
        EXPECT_EQ(scenes_->GetCurrentGameLobby()->Name, c.lobby) << "level " << c.level;
    }
}

TEST_F(ScenesManagerTest, LastGameBeforeAnyRoomFollowsThePlayersLevel) {
    struct Case {
        int level;
        int room;
    };
    // The rooms unlock at 1, 5 and 10. Level 7 lies between 5 and 10 and gives index 1, as does
    // exactly 5; level 0, below the first unlock, gives index 0. Level 12, beyond the last unlock,
    // is expected to give index 0 too.
    for (Case c : {Case{7, 1}, Case{0, 0}, Case{1, 0}, Case{5, 1}, Case{12, 0}}) {
        player_->Info->Level = c.level;
        EXPECT_EQ(scenes_->GetLastGame(), flow_->Games()[c.room]) << "level " << c.level;
    }
    scenes_->LoadGame(flow_->Games()[2]);
    // A requested room takes over from the level rule at once, while its switch is still running.
    EXPECT_EQ(scenes_->GetLastGame(), flow_->Games()[2]);
}

TEST_F(ScenesManagerTest, OverlayStaysWhileAnyHolderHoldsIt) {
    loading_->Show("A");
    loading_->Show("B");
    loading_->Show("A");
    // The second Show("A") adds no entry: holders are kept once per name, so a single Hide("A")
    // releases it.
    EXPECT_EQ(loading_->Sources(), (std::vector<std::string>{"A", "B"}));
    loading_->Hide("A");
    EXPECT_TRUE(loading_->State());
    EXPECT_TRUE(loading_->view->ActiveSelf());
    loading_->Hide("B");
    EXPECT_FALSE(loading_->State());
    EXPECT_FALSE(loading_->view->ActiveSelf());
    // A holder never shown still takes a held-by-nobody overlay down.
    loading_->view->SetActive(true);
    loading_->Hide("never");
    EXPECT_FALSE(loading_->view->ActiveSelf());

    // The wait view goes its own way.
    loading_->ShowWaitView();
    EXPECT_TRUE(loading_->waitView->ActiveSelf());
    EXPECT_FALSE(loading_->view->ActiveSelf());
    loading_->Show("A");
    // A still holds the overlay here, so hiding the wait view must leave the overlay up.
    loading_->HideWaitView();
    EXPECT_FALSE(loading_->waitView->ActiveSelf());
    EXPECT_TRUE(loading_->view->ActiveSelf());
}

}  // namespace
