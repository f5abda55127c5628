/*
 * Adds the touch and UI pass hooks to the engine once. An engine reset clears the installed flag,
 * so the next EnsureInstalled adds them again.
 */
#include "platform/ui/UISystem.h"

#include "platform/engine/Engine.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIPass.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIToggle.h"

namespace engine {

namespace {
bool installed = false;
bool resetSubscribed = false;
}  // namespace

bool UISystem::Installed() { return installed; }

void UISystem::EnsureInstalled() {
    if (!resetSubscribed) {
        // Not cleared by a reset: the subscription lasts forever, and a second one would repeat
        // the cleanup.
        resetSubscribed = true;
        Engine::Resetting.SubscribeForever([] {
            installed = false;
            UICamera::ResetTouchState();
            UIButton::current = nullptr;
            UIToggle::current = nullptr;
        });
    }
    if (installed) return;
    installed = true;
    Engine::AddHook(FramePhase::EarlyUpdate, [] { UICamera::ProcessTouch(); });
    Engine::AddHook(FramePhase::Render, [] { UIPass::Run(); }, kPassOrder);
}

}  // namespace engine
