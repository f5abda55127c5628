#include "app/Autoplay.h"

#include <random>
#include <string>

#include "framework/startup/ApplicationManager.h"
#include "framework/startup/ScenesManager.h"
#include "game_core/table/TapZone.h"
#include "offers/banners/BannerPopup.h"
#include "popups/PopupsManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICamera.h"
#include "screens/lobby/LobbyController.h"
#include "screens/lobby/Portal.h"

namespace {

struct State {
    double interval = 1;
    double due = 0;
    bool pressed = false;
    bool backPressed = false;
    double popupSince = -1;  // real time a popup has been up, -1 for none
    engine::Vector2 at{};
    std::mt19937_64 random;
};

State& state() {
    static State s;
    return s;
}

void Press(State& s, engine::Vector2 at) {
    s.at = at;
    engine::Input::FeedMouseMove(s.at);
    engine::Input::FeedMouseButton(0, true, s.at);
    s.pressed = true;
}

// The play button of the highest unlocked room, once it shows and nothing covers it.
bool PressPlay(State& s, LobbyController& lobby, double now) {
    Portal* chosen = nullptr;
    for (const auto& ref : lobby.Portals())
        if (Portal* portal = ref.Get(); portal && portal->IsAvailable()) chosen = portal;
    engine::Transform* button = chosen ? chosen->ButtonPosition() : nullptr;
    if (!button || !button->gameObject()->ActiveSelf()) return false;
    const engine::UICamera* camera = engine::UICamera::FindCameraForLayer(chosen->gameObject()->Layer());
    if (!camera) return false;
    engine::Vector2 at = engine::UICamera::WorldToScreen(camera, button->Position());
    engine::UIRaycastHit hit;
    if (!engine::UICamera::Raycast(at, hit) || hit.object != chosen->gameObject()) return false;
    s.due = now + 1;  // the room's loading takes over from here
    Press(s, at);
    return true;
}

// The Collect button of a reward popup, through the touch path, when nothing covers it.
bool PressCollect(State& s, Tollgrove::Popups::IPopup* popup) {
    engine::Transform* root = popup ? popup->GetTransform() : nullptr;
    engine::Transform* button = nullptr;
    if (root)
        for (auto* b : root->gameObject()->GetComponentsInChildren<engine::UIButton>())
            if (b->gameObject()->Name() == "CollectButton") button = b->transform();
    if (!button) return false;
    const engine::UICamera* camera = engine::UICamera::FindCameraForLayer(button->gameObject()->Layer());
    if (!camera) return false;
    engine::Vector2 at = engine::UICamera::WorldToScreen(camera, button->Position());
    engine::UIRaycastHit hit;
    if (!engine::UICamera::Raycast(at, hit) || !hit.object || !hit.object->transform()->IsChildOf(button)) return false;
    Press(s, at);
    return true;
}

// Something covers the table (an offer or a banner shown by its own manager): its way out, as a
// player would take it, through the touch path.
bool PressWayOut(State& s, engine::GameObject* cover) {
    for (engine::Transform* t = cover ? cover->transform() : nullptr; t; t = t->Parent()) {
        for (auto* b : t->gameObject()->GetComponentsInChildren<engine::UIButton>()) {
            const std::string& name = b->gameObject()->Name();
            if (name != "CloseButton" && name != "Close" && name != "CollectButton") continue;
            const engine::UICamera* camera = engine::UICamera::FindCameraForLayer(b->gameObject()->Layer());
            if (!camera) continue;
            engine::Vector2 at = engine::UICamera::WorldToScreen(camera, b->transform()->Position());
            engine::UIRaycastHit hit;
            if (!engine::UICamera::Raycast(at, hit) || !hit.object || !hit.object->transform()->IsChildOf(b->transform()))
                continue;
            Press(s, at);
            return true;
        }
    }
    return false;
}

void Step() {
    State& s = state();
    if (s.pressed) {  // release the previous press first
        engine::Input::FeedMouseButton(0, false, s.at);
        s.pressed = false;
        return;
    }
    if (s.backPressed) {
        engine::Input::FeedKey("escape", false);
        s.backPressed = false;
        return;
    }
    double now = engine::Time::UnscaledTime();
    // A popup over the game: answered as a player who reads it for a second, then presses its
    // Collect button when it has one, else its back key (a question is declined). The questions
    // before the game starts (age, consent) are the player's own.
    // Banners beside the table are no question: play goes on around them.
    auto* popups = PopupsManager::Instance();
    auto* application = ApplicationManager::Instance();
    Tollgrove::Popups::IPopup* modal = nullptr;
    if (popups && application && application->Initialized())
        for (auto* p : popups->OnScreen())
            if (!dynamic_cast<BannerPopup*>(p)) modal = p;
    if (modal) {
        if (s.popupSince < 0) s.popupSince = now;
        if (now - s.popupSince >= 1.0) {
            s.popupSince = -1;
            if (!PressCollect(s, modal)) {
                engine::Input::FeedKey("escape", true);
                s.backPressed = true;
            }
        }
        return;
    }
    s.popupSince = -1;
    if (now < s.due) return;
    if (auto* scenes = ScenesManager::Instance(); scenes && scenes->IsLoading()) return;
    if (auto* lobby = engine::Engine::FindObjectOfType<LobbyController>()) {
        PressPlay(s, *lobby, now);
        return;
    }
    TapZone* zone = engine::Engine::FindObjectOfType<TapZone>();
    engine::Camera* camera = engine::Camera::Main();
    auto* area = zone ? zone->GetComponent<engine::BoxCollider>() : nullptr;
    if (!area || !camera) return;
    s.due = now + s.interval;
    engine::Bounds b = area->bounds();
    std::uniform_real_distribution<float> u(0.05f, 0.95f);
    engine::Vector3 lo = b.min(), size = b.size();
    engine::Vector3 target{lo.x + size.x * u(s.random), b.center.y, lo.z + size.z * u(s.random)};
    engine::Vector3 screen = camera->WorldToScreenPoint(target);
    engine::UIRaycastHit hit;
    if (engine::UICamera::Raycast({screen.x, screen.y}, hit) && hit.object && hit.object != zone->gameObject()) {
        if (!PressWayOut(s, hit.object)) {
            engine::Input::FeedKey("escape", true);
            s.backPressed = true;
        }
        return;
    }
    Press(s, {screen.x, screen.y});
}

}  // namespace

void Autoplay::Install(double tapsPerSecond, unsigned long long seed) {
    State& s = state();
    s.interval = 1.0 / tapsPerSecond;
    s.random.seed(seed);
    engine::Engine::AddHook(engine::FramePhase::EarlyUpdate, Step, -100);
}
