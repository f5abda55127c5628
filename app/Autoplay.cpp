#include "app/Autoplay.h"

#include <random>

#include "game_core/table/TapZone.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"

namespace {

struct State {
    double interval = 1;
    double due = 0;
    bool pressed = false;
    engine::Vector2 at{};
    std::mt19937_64 random;
};

State& state() {
    static State s;
    return s;
}

void Step() {
    State& s = state();
    if (s.pressed) {  // release the previous press first
        engine::Input::FeedMouseButton(0, false, s.at);
        s.pressed = false;
        return;
    }
    double now = engine::Time::UnscaledTime();
    if (now < s.due) return;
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
    s.at = {screen.x, screen.y};
    engine::Input::FeedMouseMove(s.at);
    engine::Input::FeedMouseButton(0, true, s.at);
    s.pressed = true;
}

}  // namespace

void Autoplay::Install(double tapsPerSecond, unsigned long long seed) {
    State& s = state();
    s.interval = 1.0 / tapsPerSecond;
    s.random.seed(seed);
    engine::Engine::AddHook(engine::FramePhase::EarlyUpdate, Step, -100);
}
