/*
 * Restarts the game within one process, where order matters: preferences are saved before the
 * reset and loaded again at the end, which carries them over to the next boot.
 */
#include "support/GameRestart.h"

#include "game_core/flow/GameContext.h"
#include "game_core/player/GameInfoHelper.h"
#include "platform/core/ThreadPool.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/RunReport.h"
#include "platform/physics/Physics.h"
#include "platform/storage/Preferences.h"

namespace test {

void EndRunKeepingTheDataFolder() {
    engine::Engine::Shutdown();
    // Tasks may still be running after shutdown; they finish before preferences are written and
    // the shared state is cleared.
    engine::ThreadPool::Shared().WaitIdle();
    engine::Preferences::Save();
    engine::RunReport::Clear();
    GameContext::Clear();
    GameInfoHelper::ResetForTests();
    engine::Engine::Reset();
    engine::Physics::Install();
    engine::Application::ResetForTests();
    engine::Application::SetHeadless(true);
    engine::Preferences::Reset();
    engine::Preferences::Load();
}

}  // namespace test
