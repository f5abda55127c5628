/*
 * Plays the game by simulated input, one pass of a loop at a time: a pass looks at what is on
 * screen now and either acts or lets a frame go by. A target is projected to screen coordinates
 * through its layer's camera, and a raycast must hit the expected object before TapAt presses
 * there. The limits count passes, and a pass that sends input steps more than one frame.
 */
#include "support/LobbyDriver.h"

#include "framework/Utiltity/AnimatorUtility.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICamera.h"
#include "popups/AnimatorPopup.h"
#include "popups/PopupsManager.h"
#include "screens/lobby/LobbyController.h"
#include "screens/lobby/Portal.h"

using Utiltity::AnimatorUtility;

namespace LobbyDriver {

namespace {
// Press and release fall in separate frames, so the engine sees the button held for one frame
// before it goes up.
void TapAt(engine::Vector2 at) {
    engine::Input::FeedMouseMove(at);
    engine::Input::FeedMouseButton(0, true, at);
    engine::Engine::Step(1, 1.0 / 60);
    engine::Input::FeedMouseButton(0, false, at);
    engine::Engine::Step(1, 1.0 / 60);
}
}  // namespace

bool TapFirstPortal(int frameLimit) {
    for (int i = 0; i < frameLimit; ++i, engine::Engine::Step(1, 1.0 / 60)) {
        // A greeting over the lobby is closed first, by the back key, as a player would.
        if (auto* popups = PopupsManager::Instance(); popups && popups->IsShowing()) {
            auto* top = dynamic_cast<AnimatorPopup*>(popups->GetLastPopup());
            // While the top popup is still showing or hiding itself, no key is sent and the loop
            // just waits.
            if (top && (top->IsHiding() || AnimatorUtility::IsPlaying(top->Animator(), top->ShowAnimation))) continue;
            engine::Input::FeedKey("escape", true);
            engine::Engine::Step(1, 1.0 / 60);
            engine::Input::FeedKey("escape", false);
            // The loop's own step gives the key release its frame, so this pass takes two frames.
            continue;
        }
        auto* lobby = engine::Engine::FindObjectOfType<LobbyController>();
        if (!lobby || lobby->Portals().empty()) continue;
        Portal* portal = lobby->Portals().front().Get();
        engine::Transform* button = portal ? portal->ButtonPosition() : nullptr;
        if (!button || !button->gameObject()->ActiveSelf()) continue;
        const engine::UICamera* camera = engine::UICamera::FindCameraForLayer(portal->gameObject()->Layer());
        engine::Vector2 at = engine::UICamera::WorldToScreen(camera, button->Position());
        engine::UIRaycastHit hit;
        // The point comes from the button, but the object expected under it is the portal itself.
        // Anything else on top means another try in the next frame.
        if (!engine::UICamera::Raycast(at, hit) || hit.object != portal->gameObject()) continue;
        TapAt(at);
        return true;
    }
    return false;
}


int CloseTutorialPopups(int frameLimit) {
    int closed = 0, quiet = 0;
    // At 1/60 s a frame, 120 quiet passes in a row make the two seconds. One closable popup sets
    // the count back to zero.
    for (int i = 0; i < frameLimit && quiet < 120; ++i, engine::Engine::Step(1, 1.0 / 60)) {
        PopupsManager* manager = PopupsManager::Instance();
        auto* popup = manager ? dynamic_cast<AnimatorPopup*>(manager->GetLastPopup()) : nullptr;
        // A popup that is already hiding gives no button, so it is not tapped twice and its last
        // frames count as quiet.
        engine::UIButton* close = popup && popup->IsShowing() && !popup->IsHiding() ? popup->closeButton.Get() : nullptr;
        if (!close) {
            ++quiet;
            continue;
        }
        quiet = 0;
        const engine::UICamera* camera = engine::UICamera::FindCameraForLayer(close->gameObject()->Layer());
        engine::Vector2 at = engine::UICamera::WorldToScreen(camera, close->transform()->Position());
        engine::UIRaycastHit hit;
        // A covered button is tried again next pass; as quiet was just reset, only frameLimit ends
        // the loop if it stays covered.
        if (!engine::UICamera::Raycast(at, hit) || hit.object != close->gameObject()) continue;
        TapAt(at);
        ++closed;
    }
    return closed;
}

}  // namespace LobbyDriver
