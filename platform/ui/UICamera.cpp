/*
 * Finds what lies under the pointer and turns pointer input into notifications for that object's
 * handlers. ProcessTouch takes the shared TouchState through hover, press, drag and release.
 * Raycast asks the cameras from the highest depth down, and a camera either tests the live box
 * colliders or hands the question to its worldRaycast callback. The touch state and fields such as
 * current and isDragging are shared by all cameras, so one pointer is tracked at a time. Objects
 * are held as Refs because a handler may destroy them.
 */
#include "platform/ui/UICamera.h"

#include <algorithm>
#include <climits>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/ui/UIBoxCollider.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UIWidget.h"

namespace engine {

namespace {
std::vector<UICamera*>& cameras() {
    static std::vector<UICamera*> v;
    return v;
}

struct TouchState {
    bool active = false;  // between a press and its release
    Ref<GameObject> pressed, hovered, selected, lastClicked;
    Ref<UICamera> pressCamera;
    // Far in the past, so that a first click cannot count as the second of a pair.
    double lastClickTime = -1e9;
    Vector2 pressPosition, lastPosition;
    float travelled = 0;
    bool dragStarted = false;
    // Makes the first processed frame count as a move, so hover is found without waiting for the
    // pointer to travel.
    bool mouseSeen = false;
    Vector2 lastMouse;
};
TouchState& touch() {
    static TouchState s;
    return s;
}

// Draw order of what a collider belongs to: its panel's depth, then its widget's (or its
// children's lowest) depth.
std::pair<int, int> raycastDepth(GameObject* go) {
    UIPanel* panel = UIPanel::Find(go->transform());
    int pd = panel ? panel->Depth() : 0;
    if (auto* w = go->GetComponent<UIWidget>()) return {pd, w->Depth()};
    int wd = INT_MAX;
    for (auto* w : go->GetComponentsInChildren<UIWidget>()) wd = std::min(wd, w->Depth());
    // An object with no widget on itself or its children ranks as depth 0 within its panel.
    return {pd, wd == INT_MAX ? 0 : wd};
}

// Checks the object and all its parents, since an outer panel can hide a point that an inner one
// shows.
bool clippedAway(GameObject* go, Vector3 world) {
    for (Transform* t = go->transform(); t; t = t->Parent())
        if (auto* p = t->gameObject()->GetComponent<UIPanel>(); p && p->IsActiveAndEnabled() && !p->IsVisible(world))
            return true;
    return false;
}

void remember(const UIRaycastHit& hit) {
    UICamera::lastHit = hit;
    UICamera::lastWorldPosition = hit.point;
}
}  // namespace

void UICamera::Awake() {
    UISystem::EnsureInstalled();
    // Disabled cameras stay in this list until destroyed; List filters them out.
    cameras().push_back(this);
}

void UICamera::OnDestroy() {
    auto& v = cameras();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    if (current == this) current = nullptr;
}

const std::vector<UICamera*>& UICamera::All() { return cameras(); }

std::vector<UICamera*> UICamera::List() {
    std::vector<UICamera*> out;
    for (UICamera* c : cameras())
        if (c->IsActiveAndEnabled()) out.push_back(c);
    // Highest depth first; the stable sort leaves cameras of equal depth in the order they awoke.
    std::stable_sort(out.begin(), out.end(), [](const UICamera* a, const UICamera* b) { return a->depth > b->depth; });
    return out;
}

const UICamera* UICamera::FindCameraForLayer(int layer) {
    const UICamera* best = nullptr;
    for (const UICamera* c : cameras()) {
        // Looks at the object's active state only, so a camera component that is itself disabled
        // can still be found here.
        if (c->eventType != EventType::UI || !c->gameObject()->ActiveInHierarchy()) continue;
        // The mask with 31 keeps the shift within 32 bits, so layer 33 is tested as layer 1.
        if (!(c->eventReceiverMask & (1u << (layer & 31)))) continue;
        if (!best || c->depth > best->depth) best = c;
    }
    return best;
}

Vector3 UICamera::ScreenToWorld(const UICamera* camera, Vector2 screen, float worldZ) {
    Vector3 origin = camera ? camera->transform()->Position() : Vector3{};
    float size = camera ? camera->orthographicSize : 1.0f;
    float h = static_cast<float>(std::max(Screen::Height(), 1)), w = static_cast<float>(Screen::Width());
    // World units per pixel, orthographicSize being half the view's height. With size 1 and a
    // height of 1000 this is 0.002, so a point 250 pixels above the middle lies 0.5 above the
    // camera.
    float k = 2.0f * size / h;
    return {origin.x + (screen.x - w * 0.5f) * k, origin.y + (screen.y - h * 0.5f) * k, worldZ};
}

Vector2 UICamera::WorldToScreen(const UICamera* camera, Vector3 world) {
    Vector3 origin = camera ? camera->transform()->Position() : Vector3{};
    float size = camera ? camera->orthographicSize : 1.0f;
    float h = static_cast<float>(std::max(Screen::Height(), 1)), w = static_cast<float>(Screen::Width());
    // The inverse of the scale in ScreenToWorld, except that a size of 0 or less is read as 1 to
    // avoid dividing by zero.
    float k = h / (2.0f * (size > 0 ? size : 1.0f));
    return {(world.x - origin.x) * k + w * 0.5f, (world.y - origin.y) * k + h * 0.5f};
}

Vector3 UICamera::ScreenToWorld(Vector2 screen, float worldZ) const { return ScreenToWorld(this, screen, worldZ); }
Vector2 UICamera::WorldToScreen(Vector3 world) const { return WorldToScreen(this, world); }

// Writes to hit only on success, so a miss leaves the caller's value alone.
bool UICamera::RaycastHere(Vector2 screen, UIRaycastHit& hit) {
    if (eventType == EventType::World) {
        if (!worldRaycast) return false;
        UIRaycastHit h;
        if (!worldRaycast(*this, screen, h) || !h.object) return false;
        h.camera = this;
        hit = h;
        return true;
    }
    UIBoxCollider* best = nullptr;
    std::pair<int, int> bestDepth{INT_MIN, INT_MIN};
    Vector3 bestPoint;
    for (UIBoxCollider* c : UIBoxCollider::Live()) {
        GameObject* go = c->gameObject();
        if (!(eventReceiverMask & (1u << (go->Layer() & 31)))) continue;
        // The point is put on the collider's own z, which also makes it usable for the tie-break
        // below.
        Vector3 world = ScreenToWorld(screen, c->transform()->Position().z);
        if (!c->Contains(world) || clippedAway(go, world)) continue;
        // Pairs compare panel depth first: a widget of depth 0 in panel 2 beats one of depth 50 in
        // panel 1.
        auto d = raycastDepth(go);
        // Equal depths: the one nearer the camera (lower z) wins.
        if (!best || d > bestDepth || (d == bestDepth && world.z < bestPoint.z)) {
            best = c;
            bestDepth = d;
            bestPoint = world;
        }
    }
    if (!best) return false;
    hit = {best->gameObject(), bestPoint, this};
    return true;
}

// The first camera that hits something ends the search, so cameras of lower depth are not asked.
bool UICamera::Raycast(Vector2 screen, UIRaycastHit& hit) {
    for (UICamera* c : List())
        if (c->RaycastHere(screen, hit)) return true;
    return false;
}

void UICamera::NotifyHandlers(GameObject* object, const std::function<void(UIEventHandler&)>& call) {
    if (!object || !object->ActiveInHierarchy()) return;
    // Handlers are gathered as Refs before the first call, because a call may add or destroy
    // components; one destroyed on the way is skipped.
    std::vector<Ref<Component>> handlers;
    for (auto& c : object->Components())
        if (dynamic_cast<UIEventHandler*>(c.get())) handlers.emplace_back(c.get());
    for (auto& ref : handlers) {
        Component* c = ref.Get();
        if (!c) continue;
        auto* h = dynamic_cast<UIEventHandler*>(c);
        Engine::Guard("touch notification", [&] { call(*h); });
    }
}

GameObject* UICamera::PressedObject() { return touch().pressed.Get(); }
GameObject* UICamera::HoveredObject() { return touch().hovered.Get(); }
GameObject* UICamera::SelectedObject() { return touch().selected.Get(); }

void UICamera::SetSelectedObject(GameObject* object) {
    TouchState& s = touch();
    GameObject* old = s.selected.Get();
    if (old == object) return;
    // Stored before the notifications, so a handler that asks for the selection sees the new one.
    s.selected = object;
    if (old) Notify(old, [](UIEventHandler& h) { h.OnSelect(false); });
    if (object) Notify(object, [](UIEventHandler& h) { h.OnSelect(true); });
}

void UICamera::ResetTouchState() {
    touch() = TouchState{};
    current = nullptr;
    lastWorldPosition = {};
    lastTouchPosition = {};
    lastHit = {};
    isDragging = false;
}

// Handles one frame of pointer input. The order of the blocks matters: a press and release in the
// same frame pass through press, drag and release in turn, and the closing block clears the state.
void UICamera::ProcessTouch() {
    TouchState& s = touch();
    const Vector2 pos = Input::MousePosition();
    const bool down = Input::GetMouseButtonDown(0), up = Input::GetMouseButtonUp(0), held = Input::GetMouseButton(0);
    const bool moved = !s.mouseSeen || !(pos == s.lastMouse);
    s.mouseSeen = true;
    s.lastMouse = pos;

    // Hover follows the pointer while nothing is pressed.
    if (!s.active && !down && moved) {
        UIRaycastHit hit;
        GameObject* now = Raycast(pos, hit) ? hit.object : nullptr;
        GameObject* before = s.hovered.Get();
        if (now != before) {
            s.hovered = now;
            if (before) Notify(before, [](UIEventHandler& h) { h.OnHover(false); });
            if (now) Notify(now, [](UIEventHandler& h) { h.OnHover(true); });
        }
    }
    if (float wheel = Input::ScrollDelta().y; wheel != 0) {
        UIRaycastHit hit;
        if (Raycast(pos, hit)) Notify(hit.object, [wheel](UIEventHandler& h) { h.OnScroll(wheel); });
    }

    if (down) {
        UIRaycastHit hit;
        bool got = Raycast(pos, hit);
        if (got) remember(hit);
        // Also set when nothing was hit, so that the release still raises onPress, with a null
        // object.
        s.active = true;
        s.pressed = got ? hit.object : nullptr;
        s.pressCamera = got ? hit.camera : nullptr;
        s.pressPosition = s.lastPosition = lastTouchPosition = pos;
        s.travelled = 0;
        s.dragStarted = isDragging = false;
        current = s.pressCamera.Get();
        GameObject* pressed = s.pressed.Get();
        onPress.Raise(pressed, true);
        // Pressing on empty space passes null and so clears the selection.
        SetSelectedObject(pressed);
        if (pressed) Notify(pressed, [](UIEventHandler& h) { h.OnPress(true); });
    }

    if (s.active && (held || up)) {
        current = s.pressCamera.Get();
        Vector2 delta = pos - s.lastPosition;
        // Keeps the greatest distance from the press point, not the path length. Moving 30 pixels
        // away and back leaves 30, so a return to the start does not undo a drag or bring back a
        // click.
        s.travelled = std::max(s.travelled, Vector2::Distance(pos, s.pressPosition));
        s.lastPosition = lastTouchPosition = pos;
        GameObject* pressed = s.pressed.Get();
        if (pressed && !s.dragStarted && s.travelled > dragThreshold) {
            s.dragStarted = isDragging = true;
            Notify(pressed, [](UIEventHandler& h) { h.OnDragStart(); });
        }
        // The movement that crosses the threshold is sent in the same frame, right after
        // OnDragStart; smaller steps before it are not reported.
        if (pressed && s.dragStarted && !(delta == Vector2{})) Notify(pressed, [delta](UIEventHandler& h) { h.OnDrag(delta); });
    }

    if (s.active && up) {
        UIRaycastHit hit;
        bool got = Raycast(pos, hit);
        if (got) remember(hit);
        GameObject* pressed = s.pressed.Get();
        if (pressed && s.dragStarted) {
            Notify(pressed, [](UIEventHandler& h) { h.OnDragEnd(); });
            // The drop goes to what lies under the pointer at release, which may be the dragged
            // object itself.
            if (got) Notify(hit.object, [pressed](UIEventHandler& h) { h.OnDrop(pressed); });
        }
        if (pressed) Notify(pressed, [](UIEventHandler& h) { h.OnPress(false); });
        onPress.Raise(pressed, false);
        pressed = s.pressed.Get();  // a release handler may have destroyed it
        // A click needs the release on the object that was pressed, with the pointer never farther
        // away than clickThreshold.
        if (pressed && got && hit.object == pressed && s.travelled <= clickThreshold) {
            Notify(pressed, [](UIEventHandler& h) { h.OnClick(); });
            double now = Time::UnscaledTime();
            if (s.lastClicked.Get() == pressed && now - s.lastClickTime < doubleClickTime) {
                // Forgetting the click makes a third one start a new pair: three quick clicks give
                // one double click, not two.
                s.lastClicked.Reset();
                Notify(pressed, [](UIEventHandler& h) { h.OnDoubleClick(); });
            } else {
                s.lastClicked = pressed;
                s.lastClickTime = now;
            }
        }
        s.active = false;
        s.pressed.Reset();
        s.pressCamera.Reset();
        s.dragStarted = isDragging = false;
    }
    // Outside this method's notifications no camera is current.
    current = nullptr;
}

}  // namespace engine
