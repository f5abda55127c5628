#include "framework/GameBoot.h"

#include "platform/engine/SceneManager.h"

namespace GameBoot {

void Start() {
    // The boot scene only loads the next one; the game's scenes register here as they are built.
    if (!engine::SceneManager::Exists(0)) engine::SceneManager::Register(0, "Boot", [] {});
    engine::SceneManager::LoadScene(0);
}

}  // namespace GameBoot
