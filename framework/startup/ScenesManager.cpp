/*
 * Switches scenes one at a time and answers which room or lobby is current. LoadScene and LoadGame
 * build a chain that raises the overlay, loads bundles and then runs LoadSceneRoutine;
 * LoadMinigame goes to the routine without bundles. isLoading_ turns further requests away until
 * the routine ends or a failure handler clears it. A room whose content fails falls back to the
 * lobby, any other scene to AbortSceneLoading.
 */
#include "framework/startup/ScenesManager.h"

#include <algorithm>
#include <stdexcept>

#include "framework/actions/FunctionalityAction.h"
#include "framework/actions/LinearMultyAction.h"
#include "framework/startup/LoadingScreen.h"
#include "framework/log/Logger.h"
#include "framework/log/LoggerGroups.h"
#include "framework/actions/RoutineAction.h"
#include "framework/content/DownloadManager.h"
#include "framework/content/LoadAssetBundlesAction.h"
#include "game_core/Constants.h"
#include "game_core/flow/GameContext.h"
#include "game_core/player/Player.h"
#include "game_core/flow/RulecoreAdapter.h"
#include "platform/engine/SceneManager.h"
#include "popups/PopupsManager.h"

namespace {

constexpr const char* kHolder = Constants::LoadingSource::SCENE_LOADER;

std::string activeSceneName() { return engine::SceneManager::GetActiveScene().name; }

}  // namespace

const std::shared_ptr<GameFlow>& ScenesManager::Flow() const {
    // A null flow isn't settled: each call asks GameContext again until there is one, and that one
    // is then kept.
    if (!gameFlow) gameFlow = GameContext::GameFlow();
    return gameFlow;
}

bool ScenesManager::IsGame() const {
    const auto& flow = Flow();
    return flow && flow->TryGetGameByScene(activeSceneName()) != nullptr;
}

bool ScenesManager::IsLobby() const {
    const auto& flow = Flow();
    if (!flow) return false;
    std::string name = activeSceneName();
    for (const auto& lobby : flow->Lobbies())
        if (lobby && lobby->Scene && lobby->Scene->Name == name) return true;
    return false;
}

// Throws outside the rooms, in a lobby for instance, so IsGame is the question to ask first.
std::shared_ptr<Game> ScenesManager::GetCurrentGame() const {
    std::string name = activeSceneName();
    const auto& flow = Flow();
    if (auto game = flow ? flow->TryGetGameByScene(name) : nullptr) return game;
    throw std::logic_error("Unknown scene " + name);
}

std::shared_ptr<Game> ScenesManager::GetLastGame() const {
    if (lastGame) return lastGame;
    const auto& flow = Flow();
    if (!flow || flow->Games().empty()) return nullptr;
    const auto& games = flow->Games();
    Player* player = Player::Instance();
    int level = player && player->Info ? player->Level() : 0;
    for (size_t i = 0; i < games.size(); ++i)
        if (games[i] && games[i]->Level() > level) return i == 0 ? games.front() : games[i - 1];
    return games.front();
}

std::shared_ptr<Lobby> ScenesManager::GetCurrentGameLobby() const {
    const auto& flow = Flow();
    if (!flow || flow->Lobbies().empty()) return nullptr;
    int unlocked = flow->GetUnlockedGamesAmount(RulecoreAdapter::CurrentLevel());
    int last = static_cast<int>(flow->Lobbies().size()) - 1;
    // Each lobby serves RoomsPerLobby rooms in turn. The clamp gives the first lobby when nothing
    // is unlocked and the last one when there are more rooms than the lobbies cover.
    return flow->Lobbies()[std::clamp((unlocked - 1) / RoomsPerLobby, 0, last)];
}

void ScenesManager::LoadLobby(bool /*updateGameFlow*/, bool forceReload) {
    if (isLoading_) return;
    auto lobby = GetCurrentGameLobby();
    if (!lobby || !lobby->Scene) {
        Logger::LogError("No lobby to load", LoggerGroups::SCENES);
        return;
    }
    LoadScene(lobby->Scene->Name, forceReload);
}

void ScenesManager::LoadScene(const std::string& scene, bool forceReload) {
    if (isLoading_) return;
    Logger::LogFormat("Load scene: {0}", LoggerGroups::SCENES, scene);
    // Reloading the active scene takes forceReload; without it the request ends before the overlay
    // goes up.
    if (activeSceneName() == scene && !forceReload) return;
    const auto& flow = Flow();
    if (!flow) {
        Logger::LogError("No game flow to load scene " + scene, LoggerGroups::SCENES);
        return;
    }
    std::shared_ptr<Scene> target = flow->GetScene(scene);
    auto bundles = std::make_shared<LoadAssetBundlesAction>(target, DownloadManager::Instance());
    // A scene outside the rooms has nowhere to fall back to: end the switch where it is.
    bundlesFailed_ = bundles->FailedToLoad.Subscribe([this, scene] { AbortSceneLoading("Failed to load the content of scene " + scene, true); });
    Execute(std::make_shared<LinearMultyAction>(ExecutingActionList{
        std::make_shared<FunctionalityAction>([this] { StartSceneLoading(); }), bundles,
        std::make_shared<RoutineAction>(this, [this, name = target->Name] { return LoadSceneRoutine(name); })}));
}

void ScenesManager::LoadGame(std::shared_ptr<Game> game) {
    if (isLoading_) return;
    if (!game || !game->Scene) {
        Logger::LogError("No room scene to load", LoggerGroups::SCENES);
        return;
    }
    const auto& settings = GameContext::GameSettings();
    std::vector<std::string> standardPrizes;
    // Settings may lack standard prizes; the list of their bundles then stays empty.
    if (settings && settings->StandardPrizes) standardPrizes = settings->StandardPrizes->ItemBundles();
    auto bundles = std::make_shared<LoadAssetBundlesAction>(game, standardPrizes, DownloadManager::Instance());
    // Unlike LoadScene, a room has a fallback, so its failure goes to the handler that tries the
    // lobby. The assignment also replaces the subscription of the previous switch.
    bundlesFailed_ = bundles->FailedToLoad.Subscribe([this] { LoadAssetBundlesAction_FailedToLoad(); });
    // The order matters: the overlay covers the change, the old room's bundles are released, and
    // only then are the new ones loaded and the scene opened.
    Execute(std::make_shared<LinearMultyAction>(ExecutingActionList{
        std::make_shared<FunctionalityAction>([this] { StartSceneLoading(); }),
        std::make_shared<FunctionalityAction>([this, game] { SetCurrentGame(game); }), bundles,
        std::make_shared<RoutineAction>(this, [this, name = game->Scene->Name] { return LoadSceneRoutine(name); })}));
}

void ScenesManager::LoadMinigame(const std::string& sceneName) {
    if (isLoading_ || activeSceneName() == sceneName) return;
    StartSceneLoading();
    StartRoutine(LoadSceneRoutine(sceneName));
}

void ScenesManager::Execute(ExecutingActionPtr chain) {
    // The chain being replaced may be the one whose failure handler is running: keep it one more switch.
    retired_ = std::move(chain_);
    chain_ = std::move(chain);
    chain_->Execute();
}

void ScenesManager::StartSceneLoading() {
    if (auto* screen = LoadingScreen::Instance()) screen->Show(kHolder);
    isLoading_ = true;
    LevelStartLoading.Raise();
}

void ScenesManager::SetCurrentGame(const std::shared_ptr<Game>& game) {
    // Reloading the same room keeps its bundles. The comparison is by pointer, so a room object
    // rebuilt from a newer configuration counts as another room.
    if (lastGame && game != lastGame) {
        if (auto* downloads = DownloadManager::Instance()) {
            for (const auto& url : lastGame->GetRequiredAssetBundles()) downloads->UnloadBundle(url);
            for (const auto& url : lastGame->GetAdditionalAssetBundles()) downloads->UnloadBundle(url);
        }
    }
    lastGame = game;
}

void ScenesManager::LoadAssetBundlesAction_FailedToLoad() {
    // Cleared first because LoadLobby returns at once while a load is marked as running.
    isLoading_ = false;
    auto lobby = GetCurrentGameLobby();
    if (!lobby || !lobby->Scene || lobby->Scene->Name.empty()) {
        // Nowhere to fall back to: the player is told to check the connection instead.
        AbortSceneLoading("Failed to load the room's content and there is no lobby to go to", true);
        return;
    }
    // The overlay stays up under the same holder until the lobby is in place.
    LoadLobby(false, true);
}

void ScenesManager::AbortSceneLoading(const std::string& error, bool contentMissing) {
    Logger::LogError(error, LoggerGroups::SCENES);
    isLoading_ = false;
    if (auto* screen = LoadingScreen::Instance()) screen->Hide(kHolder);
    // Content that did not arrive is most often the connection; the alert offers a way on.
    if (!contentMissing) return;
    if (auto* popups = PopupsManager::Instance()) popups->TryShowCheckInternetConnectionAlert(false);
}

// The name is taken by value, so the routine has its own copy across its waits.
engine::Routine ScenesManager::LoadSceneRoutine(std::string sceneName) {
    auto operation = engine::SceneManager::LoadSceneAsync(sceneName);
    if (!operation) {
        AbortSceneLoading("Unknown scene " + sceneName);
        co_return;
    }
    co_await operation;
    co_await engine::NextFrame();
    co_await engine::EndOfFrame();
    // Raised while isLoading_ is still true: a scene change asked for by a handler of this event
    // is ignored.
    LevelLoaded.Raise();
    isLoading_ = false;
    if (auto* screen = LoadingScreen::Instance()) screen->Hide(kHolder);
}

void ScenesManager::OnDestroy() {
    // The chain's steps call back into this object, so its connections are broken when the object
    // goes.
    bundlesFailed_.Reset();
    if (chain_) chain_->BreakConnections();
}
