/*
 * Window events set button, key and text state that stays readable until EndFrame wipes the
 * per-frame part. Held state outlives the frame, and down or up edges come from comparing it with
 * each new event.
 */
#include "platform/engine/Input.h"

namespace engine {

void Input::FeedMouseButton(int button, bool pressed, Vector2 screenPosition) {
    // Stored before the range check, so an event for a button beyond 2 still moves the pointer.
    mouse_ = screenPosition;
    if (button < 0 || button > 2) return;
    if (pressed && !held_[button]) down_[button] = true;
    if (!pressed && held_[button]) up_[button] = true;
    held_[button] = pressed;
}

void Input::FeedKey(const std::string& name, bool pressed) {
    if (pressed) {
        // A repeated press of a held key adds no second down edge.
        if (!keysHeld_.count(name)) keysDown_.insert(name);
        keysHeld_.insert(name);
    } else {
        if (keysHeld_.count(name)) keysUp_.insert(name);
        keysHeld_.erase(name);
    }
}

Touch Input::GetTouch(int index) {
    Touch t;
    t.position = mouse_;
    t.deltaPosition = MouseDelta();
    if (index != 0 || TouchCount() == 0) return t;
    if (up_[0]) t.phase = TouchPhase::Ended;
    else if (down_[0]) t.phase = TouchPhase::Began;
    else t.phase = t.deltaPosition.SqrMagnitude() > 0 ? TouchPhase::Moved : TouchPhase::Stationary;
    return t;
}

void Input::EndFrame() {
    // Makes MouseDelta() zero until the pointer moves again.
    lastMouse_ = mouse_;
    for (int i = 0; i < 3; ++i) down_[i] = up_[i] = false;
    keysDown_.clear();
    keysUp_.clear();
    scroll_ = {};
    text_.clear();
}

void Input::Reset() {
    EndFrame();
    for (bool& h : held_) h = false;
    keysHeld_.clear();
    mouse_ = lastMouse_ = {};
}

}  // namespace engine
