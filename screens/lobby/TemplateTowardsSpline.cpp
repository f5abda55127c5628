/*
 * Samples the Bezier path finely, walks along the samples adding up their distances, and places a
 * copy whenever another step is covered, with the first and last copies on the path's ends. Each
 * refresh starts by removing the earlier copies.
 */
#include "screens/lobby/TemplateTowardsSpline.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/BezierSpline.h"
#include "platform/ui/UITools.h"

using namespace engine;

void TemplateTowardsSpline::SetElements(int size, const GameObject* original) {
    elements = size;
    RefreshObjects(original);
}

int TemplateTowardsSpline::GetElements() {
    if (elements < 0) elements = 0;
    return elements;
}

BezierSpline* TemplateTowardsSpline::GetSpline() {
    if (!spline) spline = GetComponent<BezierSpline>();
    return spline.Get();
}

void TemplateTowardsSpline::DestroyChildren() {
    Transform* self = transform();
    // Detaching lowers ChildCount, so the loop ends even if Destroy takes effect later.
    while (self->ChildCount() > 0) {
        Transform* child = self->GetChild(0);
        child->SetParent(nullptr);
        Destroy(child->gameObject());
    }
    objects.clear();
}

void TemplateTowardsSpline::CreateObject(float x, float y, float z, const GameObject* original) {
    GameObject* copy = UITools::AddChild(gameObject(), original, CopyLayer);
    if (!copy) return;
    copy->transform()->SetLocalScale({CopyScale, CopyScale, CopyScale});
    copy->transform()->SetLocalPosition({x, y, z});
    objects.emplace_back(copy);
}

void TemplateTowardsSpline::RefreshObjects(const GameObject* original) {
    DestroyChildren();
    if (!original) return;
    if (elements < 0) {
        elements = 0;
        return;
    }
    // The step divides by elements - 1, so at least two are needed; fewer place nothing.
    if (elements < 2) return;
    BezierSpline* path = GetSpline();
    if (!path || path->SegmentCount() == 0) return;
    float length = path->Length();
    int divisions = static_cast<int>(length * 200);
    if (divisions < 1) divisions = 1;
    std::vector<Vector3> samples = path->Sample(divisions);
    if (samples.empty()) return;
    // Five elements on a length of 2 give a step of 0.5: copies near 0, 0.5, 1 and 1.5, then one
    // at the end.
    float step = length / static_cast<float>(elements - 1);
    CreateObject(samples[0].x, samples[0].y, samples[0].z, original);
    float sum = 0;
    for (size_t i = 1; i + 1 < samples.size(); ++i) {
        sum += Vector3::Distance(samples[i - 1], samples[i]);
        if (sum < step) continue;
        CreateObject(samples[i].x, samples[i].y, samples[i].z, original);
        // Keeps the last place for the end point: with five elements it stops at four children.
        if (transform()->ChildCount() >= elements - 1) break;
        // The surplus is carried over, so spacing errors do not add up.
        sum -= step;
    }
    const Vector3& last = samples.back();
    CreateObject(last.x, last.y, last.z, original);
}
