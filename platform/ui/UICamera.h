#pragma once
// Touch routing. Every enabled UI camera, highest depth first, looks for what lies under the
// touch: a UI camera tests the UI box colliders of its layers (highest panel depth, then widget
// depth, wins; a point clipped away by a panel doesn't count), a world camera asks `worldRaycast`
// (a 3D camera's physics raycast). The first hit takes the notifications of UIEventHandler.
// Touches are mouse button 0 of engine::Input. A UI camera also maps its layers' widgets to the
// screen: orthographic, `orthographicSize` world units from the screen's middle to its top.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/ui/UIEventHandler.h"

namespace engine {

class GameObject;
class UICamera;

struct UIRaycastHit {
    GameObject* object = nullptr;
    Vector3 point{};  // world point where the touch ray met the object
    UICamera* camera = nullptr;
};

class UICamera : public Behaviour {
public:
    enum class EventType { UI, World };

    EventType eventType = EventType::UI;
    uint32_t eventReceiverMask = 0xFFFFFFFFu;  // layers this camera draws and touches
    float depth = 0;
    float orthographicSize = 1;

    // Screen pixels a touch may travel before it becomes a drag, and before it no longer clicks.
    inline static float dragThreshold = 4;
    inline static float clickThreshold = 10;
    // Real seconds between two clicks on one object that make a double click.
    inline static float doubleClickTime = 0.35f;

    // Filled by whoever owns 3D cameras and physics: the hit of a world camera's ray, if any.
    inline static std::function<bool(UICamera& camera, Vector2 screen, UIRaycastHit& hit)> worldRaycast;
    // Every press (true) and release (false) anywhere on the screen, with what was touched (maybe nothing).
    inline static Event<GameObject*, bool> onPress;

    // State of the touch being routed.
    inline static UICamera* current = nullptr;     // camera of the notification being sent
    inline static Vector3 lastWorldPosition{};     // world point of the last touch's ray hit
    inline static Vector2 lastTouchPosition{};     // screen pixels, origin bottom left
    inline static UIRaycastHit lastHit;
    inline static bool isDragging = false;
    static GameObject* PressedObject();
    static GameObject* HoveredObject();
    static GameObject* SelectedObject();
    static void SetSelectedObject(GameObject* object);

    // Enabled cameras, highest depth first.
    static std::vector<UICamera*> List();
    // Every camera not destroyed, enabled or not.
    static const std::vector<UICamera*>& All();
    // The UI camera (enabled or not) that draws a layer: highest depth first; nullptr when none.
    static const UICamera* FindCameraForLayer(int layer);

    Vector3 ScreenToWorld(Vector2 screen, float worldZ = 0) const;
    Vector2 WorldToScreen(Vector3 world) const;
    // The same through a camera that may be missing (then the world origin is the screen's middle).
    static Vector3 ScreenToWorld(const UICamera* camera, Vector2 screen, float worldZ = 0);
    static Vector2 WorldToScreen(const UICamera* camera, Vector3 world);

    // What this camera finds under a screen point; what the first enabled camera finds.
    bool RaycastHere(Vector2 screen, UIRaycastHit& hit);
    static bool Raycast(Vector2 screen, UIRaycastHit& hit);

    // Calls `call` on every UIEventHandler of the object.
    template <class F> static void Notify(GameObject* object, F&& call);

    // Frame hook: routes this frame's touch.
    static void ProcessTouch();
    static void ResetTouchState();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static void NotifyHandlers(GameObject* object, const std::function<void(UIEventHandler&)>& call);
};

template <class F> void UICamera::Notify(GameObject* object, F&& call) {
    NotifyHandlers(object, std::function<void(UIEventHandler&)>(std::forward<F>(call)));
}

}  // namespace engine
