/*
 * Answers press, release and drag-start callbacks by stopping one list of tweens and starting the
 * other. The flag pressedTweensWasPlayed gates both directions: a release does nothing until a
 * press or drag has played, and a second press does nothing until a release. Both lists are
 * filtered on first use, and Run makes the switch.
 */
#include "popups/widgets/StartTweenOnPress.h"

#include "game_core/audio/AudioManager.h"
#include "platform/ui/tweens/TweenPosition.h"
#include "platform/ui/tweens/TweenRotation.h"
#include "platform/ui/tweens/TweenScale.h"

namespace {
std::vector<engine::Ref<engine::Tweener>> WithoutEmpty(const std::vector<engine::Ref<engine::Tweener>>& in) {
    std::vector<engine::Ref<engine::Tweener>> out;
    for (const auto& t : in)
        if (t) out.push_back(t);
    return out;
}
}  // namespace

const std::vector<engine::Ref<engine::Tweener>>& StartTweenOnPress::TweensToPressed() {
    if (!built_) {
        // Empty slots are dropped only once, so changes to the public lists after the first play
        // have no effect.
        tweensToPressed1 = WithoutEmpty(tweensToPressed);
        tweensToUnpressed1 = WithoutEmpty(tweensToUnpressed);
        built_ = true;
    }
    return tweensToPressed1;
}

const std::vector<engine::Ref<engine::Tweener>>& StartTweenOnPress::TweensToUnpressed() {
    // Called for its side effect: the first call fills both lists.
    TweensToPressed();
    return tweensToUnpressed1;
}

void StartTweenOnPress::OnPress(bool pressed) {
    if (!Enabled()) return;
    if (pressed) {
        if (type == Type::Press) PlayPressed();
    } else {
        // No type check is needed: in Drag mode a press that never became a drag leaves the flag
        // false, and PlayUnpressed returns.
        PlayUnpressed();
    }
}

void StartTweenOnPress::OnDragStart() {
    if (Enabled() && type == Type::Drag) PlayPressed();
}

void StartTweenOnPress::PlayPressed() {
    if (pressedTweensWasPlayed) return;
    pressedTweensWasPlayed = true;
    if (!pressedSoundKey.empty()) AudioManager::PlaySound(pressedSoundKey, 1.0f);
    Run(TweensToPressed(), TweensToUnpressed());
}

void StartTweenOnPress::PlayUnpressed() {
    if (!pressedTweensWasPlayed) return;
    pressedTweensWasPlayed = false;
    if (!unpressedSoundKey.empty()) AudioManager::PlaySound(unpressedSoundKey, 1.0f);
    Run(TweensToUnpressed(), TweensToPressed());
}

void StartTweenOnPress::Run(const std::vector<engine::Ref<engine::Tweener>>& play,
                            const std::vector<engine::Ref<engine::Tweener>>& stop) {
    // The opposite set is disabled before the start values are read, so it stops pulling on the
    // object.
    for (const auto& t : stop)
        if (auto* tween = t.Get()) tween->SetEnabled(false);
    for (const auto& t : play) {
        auto* tween = t.Get();
        if (!tween) continue;
        tween->SetTweenFactor(0);
        // Starting from the current value avoids a jump when the other set was cut off halfway.
        // Other kinds of tween keep their own start.
        if (auto* p = dynamic_cast<engine::TweenPosition*>(tween))
            p->from = p->Value();
        else if (auto* s = dynamic_cast<engine::TweenScale*>(tween))
            s->from = s->Value();
        else if (auto* r = dynamic_cast<engine::TweenRotation*>(tween))
            r->from = r->Value().EulerAngles();
        tween->PlayForward();
    }
}
