/*
 * The start and end that the windowed and the headless run share. BeginRun prepares the log,
 * preferences and physics, registers the general part of the run report, and then builds the game
 * or the UI test scene. Both runners choose their renderer before calling it, and call EndRun once
 * their frame loop is over.
 */
#include "app/Runner.h"

#include <memory>
#include <string>

#include "app/Autoplay.h"

#include "app/GameBoot.h"
#include "platform/core/Log.h"
#include "platform/core/ThreadPool.h"
#include "platform/engine/Engine.h"
#include "platform/engine/RunReport.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/physics/Physics.h"
#include "platform/storage/Paths.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/UITestScene.h"

void BeginRun(const Options& options) {
    // Has to come before the next line, which asks for the folder to place the log file.
    if (options.dataDir) engine::Paths::SetDataDir(*options.dataDir);
    engine::Log::SetFile(engine::Paths::DataDir() / "log.txt");
    engine::Preferences::Load();
    engine::Physics::Install();
    // The scene is read while it is live: the report is made after everything has been destroyed.
    auto scene = std::make_shared<std::string>();
    engine::Engine::AddHook(engine::FramePhase::EndOfFrame, [scene] { *scene = engine::SceneManager::GetActiveScene().name; });
    engine::RunReport::AddProvider([scene](engine::Json& r) {
        r["scene"] = *scene;
        r["frames"] = engine::Time::FrameCount();
        r["seconds"] = engine::Time::GameTime();
    });
    if (options.uiTestScene)
        engine::UITestScene::Build();  // the window test's fixture instead of the game
    else
        GameBoot::Start();
    if (options.autoplay) Autoplay::Install(*options.autoplay, options.seed.value_or(1));
}

void EndRun() {
    engine::Engine::Shutdown();
    engine::ThreadPool::Shared().WaitIdle();
    // Saved last, so that changes made during shutdown or by jobs still running in the pool are
    // written too.
    engine::Preferences::Save();
}
