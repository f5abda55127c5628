// The lobby as the game opens it: a portal per room after the consent gate, rooms entered from
// their portals by touch, and the portals' dots and locks following the player's level.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "app/GameBoot.h"
#include "framework/ResourcesManager.h"
#include "framework/startup/ScenesManager.h"
#include "framework/content/DownloadManager.h"
#include "game_core/flow/Game.h"
#include "game_core/economy/GameEventHandler.h"
#include "popups/greetings/WelcomePopup.h"
#include "game_core/flow/GameContext.h"
#include "game_core/flow/GameFlow.h"
#include "game_core/player/GameInfo.h"
#include "game_core/player/Player.h"
#include "game_core/economy/RewardUtility.h"
#include "game_core/flow/TimeManager.h"
#include "platform/core/Log.h"
#include "platform/data/Json.h"
#include "offers/OffersManager.h"
#include "popups/PopupsManager.h"
#include "screens/collections/TreasureChest.h"
#include "screens/collections/TreasurePrizesPopup.h"
#include "platform/anim/Animation.h"
#include "platform/core/ThreadPool.h"
#include "platform/engine/CommandLine.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/tween/BezierSpline.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UICenterOnChild.h"
#include "platform/ui/UIPanel.h"
#include "popups/greetings/LevelUnlockedPopup.h"
#include "popups/layout/CameraUI.h"
#include "popups/layout/UIHorizontallyScaleScrollBar.h"
#include "popups/layout/UIScrollBarButtons.h"
#include "popups/layout/UIScrollBarIndicator.h"
#include "popups/rewards/RewardOfVideo.h"
#include "popups/system/CheckInternetConnectionPopup.h"
#include "screens/collections/CollectionRewards.h"
#include "services/analytics/Analytic.h"
#include "support/RecordingAnalytic.h"
#include "screens/lobby/LobbyController.h"
#include "screens/lobby/Portal.h"
#include "screens/lobby/PortalPoint.h"
#include "screens/lobby/TemplateTowardsSpline.h"
#include "services/PrivacyPolicyManager.h"
#include "support/EngineFixture.h"
#include "support/GameRestart.h"
#include "support/LobbyDriver.h"
#include "support/LoopbackServer.h"
#include "support/TestBundle.h"

namespace {

using namespace engine;

class LobbyTest : public EngineFixture {
protected:
    void TearDown() override {
        PrivacyPolicyManager::AnswerForThePlayer = false;
        CommandLine::Clear();
        ThreadPool::Shared().WaitIdle();
        GameContext::Clear();
        EngineFixture::TearDown();
    }

    bool FramesUntil(const std::function<bool()>& done, int limit = 900) {
        for (int i = 0; i < limit && !done(); ++i) Frames(1);
        return done();
    }

    // For waits on the network: each frame also lets a little real time pass.
    bool FramesUntilServed(const std::function<bool()>& done, int seconds = 15) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    static std::string ActiveScene() { return SceneManager::GetActiveScene().name; }

    // Boots the game on a fresh data folder, headless answers at the gate, and waits for the
    // lobby with every portal's art in place.
    LobbyController* BootToLobby() {
        PrivacyPolicyManager::AnswerForThePlayer = true;
        GameBoot::Start();
        EXPECT_TRUE(FramesUntil([] {
            auto* scenes = ScenesManager::Instance();
            return scenes && !scenes->IsLoading() && scenes->IsLobby();
        }));
        auto* lobby = Engine::FindObjectOfType<LobbyController>();
        EXPECT_NE(lobby, nullptr);
        if (lobby) {
            EXPECT_TRUE(AllArtLoaded(*lobby));
        }
        return lobby;
    }

    bool AllArtLoaded(LobbyController& lobby) {
        return FramesUntil([&] {
            for (const auto& p : lobby.Portals())
                if (!p || !p->ImageLoaded()) return false;
            return !lobby.Portals().empty();
        });
    }

    static int Lit(const Portal& portal) {
        int lit = 0;
        for (const auto& dot : portal.points)
            if (dot && dot->GetComponent<PortalPoint>()->IsLit()) ++lit;
        return lit;
    }
};

TEST_F(LobbyTest, TheGameOpensOnTheLobbyAndEntersTheFirstRoomFromItsPlayButton) {
    LobbyController* lobby = BootToLobby();
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(ActiveScene(), "Lobby");
    const auto& games = GameContext::GameFlow()->Games();
    ASSERT_EQ(lobby->Portals().size(), games.size());
    EXPECT_NE(lobby->ComingSoon(), nullptr);
    for (size_t i = 0; i < games.size(); ++i) EXPECT_EQ(lobby->Portals()[i]->Item, games[i]);

    // A new player: the first room is open, the others locked with the level that opens them.
    Portal* first = lobby->Portals()[0].Get();
    EXPECT_TRUE(first->buttonPlay->ActiveSelf());
    EXPECT_FALSE(first->loadingSplash->ActiveSelf());
    EXPECT_NE(first->View(), nullptr);
    Portal* last = lobby->Portals().back().Get();
    EXPECT_FALSE(last->buttonPlay->ActiveSelf());
    EXPECT_EQ(last->reachLevelLabel->Text(), "Reach\nLevel " + std::to_string(games.back()->Level()));

    ASSERT_TRUE(LobbyDriver::TapFirstPortal());
    ASSERT_TRUE(FramesUntil([] {
        auto* scenes = ScenesManager::Instance();
        return !scenes->IsLoading() && scenes->IsGame();
    }));
    EXPECT_EQ(ScenesManager::Instance()->GetCurrentGame(), games.front());

    // Back to the lobby: a fresh lobby with its portals again.
    ScenesManager::Instance()->LoadLobby();
    ASSERT_TRUE(FramesUntil([] {
        auto* scenes = ScenesManager::Instance();
        return !scenes->IsLoading() && scenes->IsLobby();
    }));
    auto* again = Engine::FindObjectOfType<LobbyController>();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(AllArtLoaded(*again));
}

// The welcome-back popup opens over the lobby; what it pays must reach the balance there.
TEST_F(LobbyTest, TheLobbyCarriesTheEconomyHubSoRewardsCollectedThereAreCredited) {
    ASSERT_NE(BootToLobby(), nullptr);
    ASSERT_NE(Engine::FindObjectOfType<GameEventHandler>(), nullptr);
    int before = Player::Instance()->Coins();
    WelcomePopup::CollectRegenCoins.Raise(Tollgrove::Popups::Reward(25, 0, 0));
    EXPECT_EQ(Player::Instance()->Coins(), before + 25);
}

TEST_F(LobbyTest, ANewerConfigurationRebuildsThePortalsForThePlayersLevel) {
    LobbyController* lobby = BootToLobby();
    ASSERT_NE(lobby, nullptr);
    const auto& games = GameContext::GameFlow()->Games();
    ASSERT_EQ(games.size(), 3u);
    const int second = games[1]->Level(), third = games[2]->Level();
    ASSERT_GT(third - second, 2);
    Player::Instance()->Info->Level = second + 1;
    const Portal* before = lobby->Portals()[0].Get();
    ResourcesManager::Instance()->Changed.Raise();
    ASSERT_TRUE(FramesUntil([&] { return lobby->Portals().size() == 3 && lobby->Portals()[0].Get() != before; }));
    ASSERT_TRUE(AllArtLoaded(*lobby));

    const Portal& a = *lobby->Portals()[0];
    const Portal& b = *lobby->Portals()[1];
    const Portal& c = *lobby->Portals()[2];
    // Passed rooms show every dot lit; the room of the player's level is the active one.
    EXPECT_EQ(static_cast<int>(a.points.size()), second - games[0]->Level() - 1);
    EXPECT_EQ(Lit(a), static_cast<int>(a.points.size()));
    EXPECT_FALSE(a.IsActive());
    EXPECT_EQ(static_cast<int>(b.points.size()), third - second - 1);
    EXPECT_EQ(Lit(b), 1);
    EXPECT_TRUE(b.IsActive());
    EXPECT_TRUE(b.buttonPlay->ActiveSelf());
    EXPECT_TRUE(c.points.empty());
    EXPECT_FALSE(c.IsAvailable());
    EXPECT_EQ(Engine::FindObjectsOfType<Portal>().size(), 3u);  // the old set is gone

    // A locked room answers a click with its shake, and ignores clicks while it plays.
    Portal& locked = *lobby->Portals()[2];
    locked.OnClick();
    auto* shake = locked.GetComponent<Animation>();
    EXPECT_TRUE(shake->IsPlaying(Portal::LockedClip));
    EXPECT_EQ(ActiveScene(), "Lobby");
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

Json ShippedTags() {
    Json tags;
    EXPECT_TRUE(ParseJson(ReadFile(std::filesystem::path(COINPUSHER_CONTENT_OUT) / "Configuration" / "TagConfig.json"), tags));
    return tags;
}

void ServeTags(test::LoopbackServer& server, const Json& tags) {
    const std::string text = tags.dump();
    auto zip = test::TestBundle::Zip({{"config.json", std::vector<uint8_t>(text.begin(), text.end())}});
    server.Serve("/config.json", R"({"AndroidConfigVersion": "100000", "AndroidConfigPath": "tags.zip"})");
    server.Serve("/tags.zip", std::string(zip.begin(), zip.end()));
}

// With offers configured for the app's launch, the lobby starts their flow once the store is ready;
// the shipped configuration has none, and the lobby starts nothing.
TEST_F(LobbyTest, TheLobbyEntersTheApplauchOfferLocationOnceTheStoreIsReady) {
    ASSERT_NE(BootToLobby(), nullptr);
    ASSERT_FALSE(FramesUntil([] { return OffersManager::Instance()->IsShowingOffers(); }, 600));
    {
        test::LoopbackServer server;
        Json tags = ShippedTags();
        tags["lc_Applauch"] = tags["lc_Unpause"];
        ServeTags(server, tags);
        ResourcesManager::Instance()->SetConfigServer(server.Url("/"));
        ASSERT_TRUE(FramesUntilServed([] { return ResourcesManager::Instance()->FindTag("lc_Applauch") != nullptr; }));
        // The lobby that is up has asked already: the newer rooms rebuild it, it doesn't ask again.
        Frames(300);
        EXPECT_FALSE(OffersManager::Instance()->IsShowingOffers());
        test::EndRunKeepingTheDataFolder();
    }
    // The next start plays on the stored configuration.
    ASSERT_NE(BootToLobby(), nullptr);
    EXPECT_TRUE(FramesUntil([] { return OffersManager::Instance()->IsShowingOffers(); }, 600));
}

// A newer configuration whose first portal's art is gone and whose second room has no scene: the
// first portal plays without art and the art of the others still comes; the sceneless room offers
// nothing to enter or download; the portals of the old lobby left the download manager's event.
TEST_F(LobbyTest, APortalWithoutArtStillPlaysAndARoomWithoutASceneOffersNothing) {
    LobbyController* lobby = BootToLobby();
    ASSERT_NE(lobby, nullptr);
    Json tags = ShippedTags();
    Player::Instance()->Info->Level = GameContext::GameFlow()->Games()[1]->Level();
    test::LoopbackServer server;
    const std::string gone = server.Url("/bundles/portal_gone.bundle");
    tags["games"][0]["Portal"]["AssetBundleUrl"] = gone;
    tags["games"][1].erase("Scene");
    ServeTags(server, tags);
    const size_t listeners = DownloadManager::Instance()->AssetBundleLoaded().SubscriberCount();
    ResourcesManager::Instance()->SetConfigServer(server.Url("/"));
    ASSERT_TRUE(FramesUntilServed([&] {
        const auto& p = lobby->Portals();
        if (p.size() != 3 || !p[0] || p[0]->Item->Portal->AssetBundleUrl != gone) return false;
        for (const auto& portal : p)
            if (!portal || !portal->ImageLoaded()) return false;
        return true;
    }));
    EXPECT_GE(server.Hits("/bundles/portal_gone.bundle"), 1);
    Portal* bare = lobby->Portals()[0].Get();
    EXPECT_EQ(bare->View(), nullptr);
    EXPECT_TRUE(bare->buttonPlay->ActiveSelf());
    EXPECT_FALSE(bare->loadingSplash->ActiveSelf());
    EXPECT_NE(lobby->Portals()[2]->View(), nullptr);

    Portal* sceneless = lobby->Portals()[1].Get();
    ASSERT_TRUE(sceneless->IsAvailable());
    EXPECT_FALSE(sceneless->IsGameBundlesPreloaded());
    sceneless->OnClick();
    Frames(120);
    EXPECT_EQ(ActiveScene(), "Lobby");
    EXPECT_FALSE(sceneless->loadingSplash->ActiveSelf());
    EXPECT_TRUE(sceneless->buttonPlay->ActiveSelf());
    EXPECT_EQ(DownloadManager::Instance()->AssetBundleLoaded().SubscriberCount(), listeners);

    // The room without art is still entered from its play button (scrolled aside: the lobby
    // centres the player's room).
    bare->OnClick();
    ASSERT_TRUE(FramesUntil([] {
        auto* scenes = ScenesManager::Instance();
        return !scenes->IsLoading() && scenes->IsGame();
    }));
    EXPECT_EQ(ActiveScene(), "Room1");
}

// The lobby has no HUD: an amulet granted there lands nowhere, and nothing keeps the input.
TEST_F(LobbyTest, AnAmuletCollectedInTheLobbyLeavesTheInputFree) {
    ASSERT_NE(BootToLobby(), nullptr);
    RewardUtility::CollectReward(engine::Json{{"Amulet", true}});
    auto* chest = Engine::FindObjectOfType<TreasureChest>();
    ASSERT_NE(chest, nullptr);
    chest->ChestButton->OnClick();
    Frames(40);
    chest->CollectButton->OnClick();
    ASSERT_TRUE(FramesUntil([&] { return !chest->View()->ActiveSelf(); }, 600));
    EXPECT_FALSE(PopupsManager::Instance()->IsInputDisabled());
    EXPECT_FALSE(TimeManager::IsTimePaused());
    EXPECT_EQ(PopupsManager::Instance()->GetPopup(Tollgrove::Enums::PopupType::TreasurePrizesPuzzles), nullptr);
}

// A newer configuration moves the first room's scene to the network: its portal shows the download
// until the bundle is on the device, gives the play button back, and the room is entered from it.
TEST_F(LobbyTest, ARoomWhoseSceneIsNotOnTheDeviceShowsItsDownloadAndEntersOnceItArrives) {
    LobbyController* lobby = BootToLobby();
    ASSERT_NE(lobby, nullptr);
    const std::filesystem::path content(COINPUSHER_CONTENT_OUT);
    test::LoopbackServer server;
    server.Serve("/bundles/room_1_remote.bundle", ReadFile(content / "bundles" / "room_1.bundle"));
    server.SetDelay("/bundles/room_1_remote.bundle", std::chrono::milliseconds(3000));
    Json tags = ShippedTags();
    const std::string remote = server.Url("/bundles/room_1_remote.bundle");
    tags["games"][0]["Scene"]["AssetBundleUrl"] = remote;
    ServeTags(server, tags);
    ResourcesManager::Instance()->SetConfigServer(server.Url("/"));

    // The lobby is rebuilt on the newer rooms.
    ASSERT_TRUE(FramesUntilServed([&] {
        return !lobby->Portals().empty() && lobby->Portals()[0] && lobby->Portals()[0]->Item->Scene->AssetBundleUrl == remote &&
               lobby->Portals()[0]->ImageLoaded();
    }));
    Portal* portal = lobby->Portals()[0].Get();
    ASSERT_FALSE(portal->IsGameBundlesPreloaded());
    ASSERT_TRUE(LobbyDriver::TapFirstPortal());
    Frames(5);
    EXPECT_EQ(ActiveScene(), "Lobby");
    EXPECT_TRUE(portal->loadingSplash->ActiveSelf());
    EXPECT_FALSE(portal->buttonPlay->ActiveSelf());
    EXPECT_EQ(portal->loadingLabel->Text(), "0%");
    // A click meanwhile is a locked room's shake, not an entry.
    portal->OnClick();
    EXPECT_EQ(ActiveScene(), "Lobby");

    ASSERT_TRUE(FramesUntilServed([&] { return portal->buttonPlay->ActiveSelf(); }));
    EXPECT_FALSE(portal->loadingSplash->ActiveSelf());
    EXPECT_GE(server.Hits("/bundles/room_1_remote.bundle"), 1);
    ASSERT_TRUE(LobbyDriver::TapFirstPortal());
    ASSERT_TRUE(FramesUntil([] {
        auto* scenes = ScenesManager::Instance();
        return !scenes->IsLoading() && scenes->IsGame();
    }));
    EXPECT_EQ(ActiveScene(), "Room1");
}

TEST(TemplateTowardsSplineTest, PlacesTheAskedNumberOfCopiesFromStartToEnd) {
    Engine::Reset();
    Templates::Register("Dot", [](GameObject&) {});
    auto* path = GameObject::Create("Path");
    path->AddComponent<BezierSpline>()->SetPoints({{0, 0, 0}, {0.1f, 0.1f, 0}, {0.2f, 0.1f, 0}, {0.3f, 0, 0}});
    auto* placer = path->AddComponent<TemplateTowardsSpline>();
    const GameObject* dot = Templates::Prototype("Dot");
    struct Case {
        int elements, copies;
    } cases[] = {{5, 5}, {0, 0}, {1, 0}, {-3, 0}, {2, 2}, {7, 7}, {7, 7}};
    for (const Case& c : cases) {
        placer->SetElements(c.elements, dot);
        Engine::Step(1, 1.0 / 60);
        EXPECT_EQ(static_cast<int>(placer->GetObjects().size()), c.copies) << c.elements;
        EXPECT_EQ(path->transform()->ChildCount(), c.copies) << c.elements;
        EXPECT_GE(placer->GetElements(), 0);
    }
    const auto& copies = placer->GetObjects();
    EXPECT_NEAR(copies.front()->transform()->LocalPosition().x, 0, 1e-4);
    EXPECT_NEAR(copies.back()->transform()->LocalPosition().x, 0.3f, 1e-4);
    EXPECT_NEAR(copies.front()->transform()->LocalScale().x, TemplateTowardsSpline::CopyScale, 1e-9);
    EXPECT_EQ(copies.front()->Layer(), TemplateTowardsSpline::CopyLayer);
    for (size_t i = 1; i < copies.size(); ++i)
        EXPECT_GT(copies[i]->transform()->LocalPosition().x, copies[i - 1]->transform()->LocalPosition().x);
    Engine::Reset();
}

}  // namespace

namespace {

TEST_F(LobbyTest, TheArrowsStepTheListARoomAtATimeWithTheDotsAndTheLineFollowing) {
    LobbyController* lobby = BootToLobby();
    ASSERT_NE(lobby, nullptr);
    auto* buttons = Engine::FindObjectOfType<UIScrollBarButtons>();
    auto* dots = Engine::FindObjectOfType<UIScrollBarIndicator>();
    auto* line = Engine::FindObjectOfType<UIHorizontallyScaleScrollBar>();
    ASSERT_NE(buttons, nullptr);
    ASSERT_NE(dots, nullptr);
    ASSERT_NE(line, nullptr);
    const size_t items = lobby->Portals().size() + 1;
    ASSERT_EQ(dots->sprites.size(), items);
    EXPECT_EQ(buttons->PartsAmount(), static_cast<int>(items));
    FramesUntil([&] { return lobby->centerOnChild->CenteredObject() != nullptr; });
    EXPECT_TRUE(dots->IsFirstSpriteActive());
    const int shortLine = line->target->Width();

    // A step right lands on the second room; its dot lights and the line grows.
    buttons->rightButton->OnClick();
    Frames(90);
    EXPECT_EQ(lobby->centerOnChild->CenteredObject(), lobby->Portals()[1]->gameObject());
    EXPECT_EQ(dots->CurrentSprite(), dots->sprites[1].Get());
    EXPECT_GT(line->target->Width(), shortLine);
    // The portal in the middle has its halo; the one far to the right has none.
    EXPECT_TRUE(lobby->Portals()[1]->transform()->Find("Halo")->gameObject()->ActiveSelf());
    EXPECT_FALSE(lobby->Portals().back()->transform()->Find("Halo")->gameObject()->ActiveSelf());
    buttons->leftButton->OnClick();
    buttons->leftButton->OnClick();  // already at the start: stays
    Frames(90);
    EXPECT_EQ(lobby->centerOnChild->CenteredObject(), lobby->Portals()[0]->gameObject());
    EXPECT_TRUE(dots->IsFirstSpriteActive());

    // The list's clip covers the screen; the UI camera of the popups is the published one.
    auto* clip = lobby->centerOnChild->transform()->Parent()->GetComponent<UIPanel>();
    EXPECT_GE(clip->BaseClipRegion().z, 540);
    EXPECT_EQ(clip->BaseClipRegion().w, 960);
    ASSERT_NE(CameraUI::Camera.Get(), nullptr);
    EXPECT_EQ(CameraUI::Camera->gameObject()->Name(), "PopupsCamera");
}

}  // namespace

namespace {

TEST_F(LobbyTest, TheRoomCarriesTheHiddenConnectionPanelWhoseOkGoesBackToTheLobby) {
    ASSERT_NE(BootToLobby(), nullptr);
    ASSERT_TRUE(LobbyDriver::TapFirstPortal());
    ASSERT_TRUE(FramesUntil([] {
        auto* scenes = ScenesManager::Instance();
        return !scenes->IsLoading() && scenes->IsGame();
    }));
    auto* panel = Engine::FindObjectOfType<CheckInternetConnectionPopup>(true);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->gameObject()->ActiveSelf());
    panel->Show();
    Frames(2);
    ASSERT_TRUE(panel->okButton.Get());
    panel->okButton->OnClick();
    EXPECT_FALSE(panel->gameObject()->ActiveSelf());
    ASSERT_TRUE(FramesUntil([] {
        auto* scenes = ScenesManager::Instance();
        return !scenes->IsLoading() && scenes->IsLobby();
    }));
}

}  // namespace

namespace {

// The unlocked-room announcement's play button: from the lobby nothing reports leaving a room
// (there is none) and the room opens; from a room, leaving it is reported once.
TEST_F(LobbyTest, PlayOnTheUnlockedRoomReportsLeavingARoomOnlyFromARoom) {
    ASSERT_NE(BootToLobby(), nullptr);
    auto analytics = std::make_shared<test::RecordingAnalytic>();
    Analytic::StartApplication({analytics});
    const auto& games = GameContext::GameFlow()->Games();
    auto play = [&](std::shared_ptr<Game> room) {
        auto* popup = dynamic_cast<LevelUnlockedPopup*>(PopupsManager::Instance()->Spawn(Tollgrove::Enums::PopupType::LevelUnlocked));
        EXPECT_NE(popup, nullptr);
        if (!popup) return;
        popup->SetData(room);
        PopupsManager::Instance()->ShowOnTop(popup, false);
        Frames(40);
        ASSERT_TRUE(popup->playNow.Get());
        popup->playNow->OnClick();
        EXPECT_TRUE(FramesUntil([&] {
            auto* scenes = ScenesManager::Instance();
            return !scenes->IsLoading() && scenes->IsGame() && scenes->GetCurrentGame() == room;
        }));
    };
    play(games.front());
    EXPECT_TRUE(analytics->Calls("LevelQuit").empty());
    EXPECT_EQ(analytics->Calls("LevelStart").size(), 1u);
    if (games.size() < 2) return;
    LobbyDriver::CloseTutorialPopups();
    play(games[1]);
    EXPECT_EQ(analytics->Calls("LevelQuit"), std::vector<std::string>{"LevelQuit(" + games.front()->Name + ")"});
}

}  // namespace

namespace {

// A reward paid away from the table keeps its booster for the room played last.
TEST_F(LobbyTest, ABoosterCollectedInTheLobbyWaitsAtTheLastRoomsCollector) {
    ASSERT_NE(BootToLobby(), nullptr);
    auto room = ScenesManager::Instance()->GetLastGame();
    ASSERT_NE(room, nullptr);
    GameInfo* info = Player::Instance()->Info.get();
    auto count = [&](const char* category) {
        const auto* tables = info->GetGifts(room->Name);
        if (!tables) return size_t{0};
        auto it = tables->find(category);
        return it == tables->end() ? size_t{0} : it->second.size();
    };
    const size_t coins = count("Coin"), golds = count("Gold");
    for (auto booster : {Tollgrove::Enums::Sort::Green, Tollgrove::Enums::Sort::Bar}) {
        RewardOfVideo* popup = CollectionRewards::Show(Tollgrove::Popups::Reward(0, 0, 3, booster), "");
        ASSERT_NE(popup, nullptr);
        Frames(40);
        popup->CollectButton->OnClick();
        Frames(40);
    }
    EXPECT_EQ(count("Coin"), coins + 1) << "one object, whatever the count";
    EXPECT_EQ(count("Gold"), golds + 1);
}

}  // namespace
