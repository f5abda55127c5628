#pragma once
// Places copies of a template evenly along the Bezier path on the same object: the dots that lead
// from one room's portal towards the next.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class BezierSpline;
class GameObject;
}  // namespace engine

class TemplateTowardsSpline : public engine::Behaviour {
public:
    static constexpr int CopyLayer = 9;
    static constexpr float CopyScale = 0.001302167f;

    int elements = 0;
    int divs = 0;  // kept for the layout; nothing reads it

    void SetElements(int size, const engine::GameObject* original);
    // Removes the earlier copies and places `elements` new ones from the path's start to its end.
    void RefreshObjects(const engine::GameObject* original);
    std::vector<engine::Ref<engine::GameObject>>& GetObjects() { return objects; }
    int GetElements();
    engine::BezierSpline* GetSpline();
    void DestroyChildren();
    void CreateObject(float x, float y, float z, const engine::GameObject* original);

private:
    std::vector<engine::Ref<engine::GameObject>> objects;
    engine::Ref<engine::BezierSpline> spline;
};
