/*
 * Rebuilds the frame's UI draw list from the live widgets. Scaling and anchors run first and the
 * update hooks next, because the sorting and geometry that follow depend on what they change.
 * Widgets are then visited in draw order, dropped when transparent, clipped away or off screen,
 * and their vertices are moved to screen space and appended to batches. The clip rectangle is
 * carried from one widget to the next while the panel stays the same, and camera mappings are kept
 * per layer.
 */
#include "platform/ui/UIPass.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/render/UiDrawList.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIWidget.h"

namespace engine {

namespace {
long long passes = 0;

// Sort keys are copied out once, so comparisons don't have to go back to the widgets and panels.
struct Item {
    UIWidget* widget;
    UIPanel* panel;
    int panelDepth, panelId, depth, id;
};

int hierarchyDepth(const Transform* t) {
    int d = 0;
    for (; t; t = t->Parent()) ++d;
    return d;
}

// World-to-screen for the camera that draws a layer, looked up once per pass.
struct Mapping {
    // k is pixels per world unit; halfW and halfH put the camera's position at the middle of the
    // screen.
    Vector3 origin;
    float k = 1, halfW = 0, halfH = 0;
};

bool outside(const Rect& box, const Rect& clip) {
    // Boxes that only share an edge count as outside, since no pixel would be covered.
    return box.xMax() <= clip.x || box.x >= clip.xMax() || box.yMax() <= clip.y || box.y >= clip.yMax();
}
}  // namespace

long long UIPass::Count() { return passes; }

void UIPass::Run() {
    ++passes;
    UiDrawList& out = UiDrawList::Current();
    out.Clear();

    // Iterates over a copy, so a change to the root list during scaling can't invalidate the loop.
    for (UIRoot* root : std::vector<UIRoot*>(UIRoot::List())) root->UpdateScale();

    // Anchors, parents first so a child anchored to its parent sees the parent's new rect.
    std::vector<UIRect*> anchored;
    for (UIRect* r : UIRect::Live())
        if (r->IsAnchored()) anchored.push_back(r);
    std::stable_sort(anchored.begin(), anchored.end(), [](UIRect* a, UIRect* b) {
        return hierarchyDepth(a->transform()) < hierarchyDepth(b->transform());
    });
    for (UIRect* r : anchored) r->UpdateAnchors();

    // An update hook may destroy other widgets, so they are held through Ref and checked again
    // just before use.
    std::vector<Ref<UIWidget>> widgets(UIWidget::Live().begin(), UIWidget::Live().end());
    for (auto& ref : widgets) {
        UIWidget* w = ref.Get();
        if (!w) continue;
        // A standard exception from one widget is logged with its name, and the remaining widgets
        // still update.
        try {
            w->OnUpdate();
            if (w->autoResizeBoxCollider) w->ResizeCollider();
        } catch (const std::exception& e) {
            Log::Error(std::string("exception in ") + w->gameObject()->Name() + ".OnUpdate: " + e.what());
        }
    }

    std::vector<Item> items;
    items.reserve(widgets.size());
    // The live list is read afresh because the hooks may have added or removed widgets since the
    // copy was taken. Widgets without a panel sort as depth 0, id 0.
    for (UIWidget* w : UIWidget::Live()) {
        UIPanel* p = w->Panel();
        items.push_back({w, p, p ? p->Depth() : 0, p ? p->GetInstanceID() : 0, w->Depth(), w->GetInstanceID()});
    }
    // The panel id keeps the widgets of equally deep panels together, and the widget id settles
    // the last ties, so the order is the same every frame although std::sort isn't stable.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.panelDepth != b.panelDepth) return a.panelDepth < b.panelDepth;
        if (a.panelId != b.panelId) return a.panelId < b.panelId;
        if (a.depth != b.depth) return a.depth < b.depth;
        return a.id < b.id;
    });

    // Begins after anchors and hooks have run, so their changes come before anything is cached,
    // and is ended once the loop is done.
    UIRect::BeginPassCache();
    const float screenW = static_cast<float>(Screen::Width()), screenH = static_cast<float>(Screen::Height());
    const Rect screenRect{0, 0, screenW, screenH};
    Mapping mappings[32];
    bool mapped[32] = {};
    UIPanel* clipPanel = nullptr;
    Rect clip;
    bool clipDone = false, clippedOut = false;
    std::vector<UiBatch> batches;
    // Static so its capacity is reused from widget to widget and frame to frame.
    static std::vector<UiVertex> scratch;

    for (const Item& it : items) {
        UIWidget* w = it.widget;
        float parentAlpha = 1.0f;
        if (UIRect* parent = w->ParentRect()) parentAlpha = parent->FinalAlpha();
        // Tested before Geometry is asked for, so an invisible widget costs no further work.
        if (w->Alpha() * parentAlpha < 0.001f) continue;

        // The sort puts a panel's widgets next to each other, so the walk up the parents runs once
        // per panel. clipDone covers a first widget with no panel, which would otherwise match the
        // initial null.
        if (!clipDone || it.panel != clipPanel) {
            clipPanel = it.panel;
            clipDone = true;
            clip = Rect{};
            clippedOut = false;
            // Nested clipping panels clip to the intersection of their regions.
            bool any = false;
            for (const Transform* t = it.panel ? it.panel->transform() : nullptr; t; t = t->Parent()) {
                auto* p = t->gameObject()->GetComponent<UIPanel>();
                if (!p || !p->IsActiveAndEnabled() || !p->HasClipping()) continue;
                Rect r = p->ScreenClipRect();
                clip = any ? clip.Intersect(r) : r;
                any = true;
                // Once an intersection is empty the flag stays set, and the panel's widgets are
                // all skipped. This keeps an empty clip apart from the zero-width rectangle that
                // means no clipping.
                if (clip.width <= 0 || clip.height <= 0) clippedOut = true;
            }
        }
        if (clippedOut) continue;

        const UIGeometry& g = w->Geometry();
        if (g.Empty()) continue;

        int layer = w->gameObject()->Layer() & 31;
        if (!mapped[layer]) {
            mapped[layer] = true;
            const UICamera* cam = UICamera::FindCameraForLayer(layer);
            Mapping& m = mappings[layer];
            m.origin = cam ? cam->transform()->Position() : Vector3{};
            float size = cam && cam->orthographicSize > 0 ? cam->orthographicSize : 1.0f;
            // The orthographic size is half the visible height: at 720 pixels and size 1, k is
            // 360, so a point 0.5 above the camera lands at 180 + 360 = 540.
            m.k = std::max(screenH, 1.0f) / (2.0f * size);
            m.halfW = screenW * 0.5f;
            m.halfH = screenH * 0.5f;
        }
        const Mapping& m = mappings[layer];
        const Matrix4x4& world = w->transform()->LocalToWorldMatrix();
        // Local (x, y) to screen: one affine map per widget.
        float ax = m.k * world.at(0, 0), bx = m.k * world.at(0, 1), cx = m.k * (world.at(0, 3) - m.origin.x) + m.halfW;
        float ay = m.k * world.at(1, 0), by = m.k * world.at(1, 1), cy = m.k * (world.at(1, 3) - m.origin.y) + m.halfH;

        scratch.clear();
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (const UiVertex& v : g.Vertices()) {
            // Works on a copy, so the widget's own geometry stays in local space and the parents'
            // alpha doesn't multiply in again next frame.
            UiVertex s = v;
            s.position = {ax * v.position.x + bx * v.position.y + cx, ay * v.position.x + by * v.position.y + cy};
            s.color.a *= parentAlpha;
            x0 = std::min(x0, s.position.x), x1 = std::max(x1, s.position.x);
            y0 = std::min(y0, s.position.y), y1 = std::max(y1, s.position.y);
            scratch.push_back(s);
        }
        Rect box = Rect::MinMax(x0, y0, x1, y1);
        if (outside(box, screenRect) || (clip.width > 0 && outside(box, clip))) continue;

        std::shared_ptr<Texture> texture = w->MainTexture();
        // Only the last batch can be extended, because joining an earlier one would change the
        // draw order: textures A, B, A make three batches.
        if (batches.empty() || batches.back().texture != texture || !(batches.back().clip == clip))
            batches.push_back(UiBatch{texture, clip, {}});
        auto& verts = batches.back().vertices;
        verts.insert(verts.end(), scratch.begin(), scratch.end());
    }
    for (auto& b : batches) out.AddBatch(std::move(b));
    UIRect::EndPassCache();
}

}  // namespace engine
