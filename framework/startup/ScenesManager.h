#pragma once
// Switches the game between its scenes behind the loading overlay: the lobby that fits the
// player's progress, a room with its content bundles, or a scene without bundles (the bonus
// wheel). A switch raises LevelStartLoading when it begins and LevelLoaded once the new scene is
// in place; while one runs every further request is ignored.
#include <memory>
#include <string>

#include "framework/BaseSingleton.h"
#include "framework/actions/ExecutingAction.h"
#include "platform/engine/Event.h"

class Game;
class GameFlow;
class Lobby;

class ScenesManager : public BaseGenericSingleton<ScenesManager> {
public:
    static constexpr int RoomsPerLobby = 6;

    // A scene switch begins / its new scene is in place (IsLoading is still true then).
    engine::Event<> LevelStartLoading;
    engine::Event<> LevelLoaded;

    // The lobby of the player's progress; nothing when it is already the active scene, unless forced.
    void LoadLobby(bool updateGameFlow = true, bool forceReload = false);
    // Enters the room with its bundles, even when its scene is the active one.
    void LoadGame(std::shared_ptr<Game> game);
    // A scene without bundles; nothing when it is the active scene.
    void LoadMinigame(const std::string& sceneName);

    bool IsLoading() const { return isLoading_; }
    // The active scene is a room's scene (exact name); false without a game flow.
    bool IsGame() const;
    // The active scene is a lobby's scene; false without a game flow.
    bool IsLobby() const;
    // The room of the active scene; asking outside a room throws std::logic_error "Unknown scene ..."
    // (callers ask only inside rooms).
    std::shared_ptr<Game> GetCurrentGame() const;
    // The room entered last in this run, else the last room the player's level has unlocked.
    std::shared_ptr<Game> GetLastGame() const;
    // Six rooms to a lobby: the lobby of the last unlocked room; none without lobbies.
    std::shared_ptr<Lobby> GetCurrentGameLobby() const;

protected:
    void OnDestroy() override;

private:
    const std::shared_ptr<GameFlow>& Flow() const;
    void LoadScene(const std::string& scene, bool forceReload);
    void StartSceneLoading();
    void SetCurrentGame(const std::shared_ptr<Game>& game);
    void LoadAssetBundlesAction_FailedToLoad();
    void Execute(ExecutingActionPtr chain);
    // Ends a switch that cannot go on: the overlay comes down and requests are taken again.
    void AbortSceneLoading(const std::string& error, bool contentMissing = false);
    engine::Routine LoadSceneRoutine(std::string sceneName);

    std::shared_ptr<Game> lastGame;
    mutable std::shared_ptr<GameFlow> gameFlow;
    bool isLoading_ = false;
    ExecutingActionPtr chain_;  // the running switch, kept while its bundle step may fail
    ExecutingActionPtr retired_;
    engine::Subscription bundlesFailed_;
};
