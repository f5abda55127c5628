/*
 * Carries out the application calls that need the engine or the storage paths. Pause and focus
 * changes are stored and then sent on, and repeats of the current state send nothing.
 */
#include "platform/engine/Application.h"

#include <filesystem>

#include "platform/engine/Engine.h"
#include "platform/storage/Paths.h"

namespace engine {

void Application::Quit() { quitRequested_ = true; }

std::string Application::PersistentDataPath() { return std::filesystem::path(Paths::DataDir()).string(); }

std::string Application::StreamingAssetsPath() { return std::filesystem::path(Paths::StreamingAssetsDir()).string(); }

void Application::SetPaused(bool paused) {
    if (paused_ == paused) return;
    // Stored before sending, so a behaviour that asks IsPaused from its callback gets the new
    // value.
    paused_ = paused;
    Engine::SendApplicationPause(paused);
}

void Application::SetFocused(bool focused) {
    if (focused_ == focused) return;
    focused_ = focused;
    Engine::SendApplicationFocus(focused);
}

// The headless flag, version and identifier keep whatever was set.
void Application::ResetForTests() {
    quitRequested_ = false;
    focused_ = true;
    paused_ = false;
    targetFrameRate_ = -1;
    sleepTimeout_ = -2;
}

}  // namespace engine
