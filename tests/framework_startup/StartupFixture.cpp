/*
 * Builds the small world that the start-up tests run in: a game flow with its scenes, a player and
 * the managers of a scene switch, each made when a derived fixture asks for it. InstallFlow must
 * come after SetUp, because SetUp clears the GameContext in which the flow is stored. FramesUntil
 * steps the engine, and callers use it to wait for a switch or a whole boot.
 */
#include "framework_startup/StartupFixture.h"

#include "app/GameBoot.h"
#include "framework/startup/LoadingScreen.h"
#include "framework/startup/ScenesManager.h"
#include "framework/content/DownloadManager.h"
#include "game_core/flow/GameContext.h"
#include "game_core/player/GameInfo.h"
#include "game_core/player/Player.h"
#include "platform/core/ThreadPool.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Templates.h"
#include "services/PrivacyPolicyManager.h"
#include "support/LobbyDriver.h"

void StartupFixture::SetUp() {
    EngineFixture::SetUp();
    GameContext::Clear();
}

void StartupFixture::TearDown() {
    // Pool tasks must finish before the context and the engine go, or one could still be using
    // them.
    engine::ThreadPool::Shared().WaitIdle();
    GameContext::Clear();
    EngineFixture::TearDown();
}

std::shared_ptr<GameFlow> StartupFixture::InstallFlow() {
    std::vector<std::shared_ptr<Game>> games;
    const int levels[] = {1, 5, 10};
    for (int i = 0; i < 3; ++i) {
        auto game = std::make_shared<Game>();
        game->Name = "Room" + std::to_string(i + 1);
        game->RoomConfig.Level = levels[i];
        game->Scene = std::make_shared<Scene>("Scene" + std::to_string(i + 1), "");
        games.push_back(game);
    }
    std::vector<std::shared_ptr<Lobby>> lobbies;
    for (int i = 1; i <= 2; ++i) {
        auto lobby = std::make_shared<Lobby>();
        lobby->Name = "Lobby" + std::to_string(i);
        lobby->Scene = std::make_shared<Scene>("Lobby" + std::to_string(i), "");
        lobbies.push_back(lobby);
    }
    flow_ = std::make_shared<GameFlow>(std::vector<std::shared_ptr<Scene>>{std::make_shared<Scene>("BonusWheel", "")}, games, lobbies);
    GameContext::SetGameFlow(flow_);
    int index = 10;
    for (const char* name : {"Scene1", "Scene2", "Scene3", "Lobby1", "Lobby2", "BonusWheel"}) {
        // The lambda keeps its own copy of the name, because it runs when the scene is loaded,
        // after this loop has moved on.
        std::string scene = name;
        engine::SceneManager::Register(index++, scene, [scene] { engine::GameObject::Create(scene); });
    }
    return flow_;
}

Player* StartupFixture::MakePlayer(int level) {
    auto* player = engine::GameObject::Create("Player")->AddComponent<Player>();
    player->Info = std::make_shared<GameInfo>();
    player->Info->Level = level;
    return player;
}

void StartupFixture::MakeSceneManagers() {
    downloads_ = engine::GameObject::Create("DownloadManager")->AddComponent<DownloadManager>();
    // The template has to be registered before the next line can instantiate it by name.
    LoadingScreen::RegisterTemplate();
    loading_ = engine::Templates::Instantiate(LoadingScreen::TemplateName)->GetComponent<LoadingScreen>();
    scenes_ = engine::GameObject::Create("ScenesManager")->AddComponent<ScenesManager>();
}

bool StartupFixture::FramesUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        Frames(1);
    }
    // Checks once more after the last frame, so a condition met on exactly that frame still counts
    // as done.
    return done();
}

std::string StartupFixture::ActiveScene() { return engine::SceneManager::GetActiveScene().name; }

bool StartupFixture::BootIntoRoom() {
    PrivacyPolicyManager::AnswerForThePlayer = true;
    GameBoot::Start();
    if (!LobbyDriver::TapFirstPortal()) return false;  // the game opens on the lobby
    return FramesUntil([] {
        auto* scenes = ScenesManager::Instance();
        return scenes && !scenes->IsLoading() && scenes->IsGame();
    });
}
