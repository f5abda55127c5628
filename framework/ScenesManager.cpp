/*
 * Answers what the current scene is by comparing the active scene's name with the game flow. The
 * name is asked for at each call and not kept, so an answer can change after a scene switch.
 */
#include "framework/ScenesManager.h"

#include <stdexcept>

#include "game_core/GameContext.h"
#include "platform/engine/SceneManager.h"

namespace {

std::string activeSceneName() { return engine::SceneManager::GetActiveScene().name; }

}  // namespace

bool ScenesManager::IsGame() const {
    const auto& flow = GameContext::GameFlow();
    return flow && flow->TryGetGameByScene(activeSceneName()) != nullptr;
}

bool ScenesManager::IsLobby() const {
    const auto& flow = GameContext::GameFlow();
    if (!flow) return false;
    std::string name = activeSceneName();
    for (const auto& lobby : flow->Lobbies())
        if (lobby && lobby->Scene && lobby->Scene->Name == name) return true;
    return false;
}

std::shared_ptr<Game> ScenesManager::GetCurrentGame() const {
    std::string name = activeSceneName();
    const auto& flow = GameContext::GameFlow();
    // A missing game flow takes the same path as an unknown scene and throws.
    if (auto game = flow ? flow->TryGetGameByScene(name) : nullptr) return game;
    throw std::logic_error("Unknown scene " + name);
}
