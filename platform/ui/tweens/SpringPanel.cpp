/*
 * Moves an object toward a target a little each frame, then switches itself off and reports.
 */
#include "platform/ui/tweens/SpringPanel.h"

#include <cmath>

#include "platform/engine/Time.h"
#include "platform/ui/UIScrollView.h"

namespace engine {

SpringPanel* SpringPanel::Begin(GameObject* go, Vector3 position, float strength) {
    if (!go) return nullptr;
    auto* sp = go->GetComponent<SpringPanel>();
    if (!sp) sp = go->AddComponent<SpringPanel>();
    sp->target = position;
    sp->strength = strength;
    // Drops the callback of an earlier run, so set a new one after Begin.
    sp->onFinished = nullptr;
    sp->SetEnabled(true);
    return sp;
}

void SpringPanel::Update() {
    float dt = Time::UnscaledDeltaTime();
    Vector3 before = transform()->LocalPosition();
    // The exponential makes the pace independent of frame rate: at strength 10, one 0.1 s step or
    // two of 0.05 s both cover about 63%.
    Vector3 after = before + (target - before) * (1.0f - std::exp(-strength * dt));
    bool arrived = (target - after).SqrMagnitude() < 0.0001f;
    if (arrived) after = target;
    Vector3 delta = after - before;
    if (auto* sv = GetComponent<UIScrollView>())
        sv->MoveRelative(delta);
    else
        transform()->SetLocalPosition(after);
    if (!arrived) return;
    // Disabling first and calling a copy lets the callback start the spring again.
    SetEnabled(false);
    if (auto done = onFinished) done();
}

}  // namespace engine
