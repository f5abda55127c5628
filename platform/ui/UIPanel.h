#pragma once
// A group of widgets drawn together: panels draw in depth order, and each clips its widgets to its
// region when clipping is on. Its alpha multiplies into every widget below it. A panel without
// clipping spans the screen (widgets may anchor to it).
#include <vector>

#include "platform/ui/UIRect.h"

namespace engine {

class UIWidget;

class UIPanel : public UIRect {
public:
    enum class Clipping { None, SoftClip, ConstrainButDontClip };
    enum class RenderQueue { Automatic, StartAt, Explicit };

    Clipping clipping = Clipping::None;
    Vector2 clipSoftness{4, 4};
    RenderQueue renderQueue = RenderQueue::Automatic;
    // The first render queue of the panel's draw calls; 3D renderers shown inside it build on it.
    int startingRenderQueue = 3000;

    int Depth() const { return depth_; }
    void SetDepth(int depth) { depth_ = depth; }
    // Shifts the depth (a popup stacked over others raises its panels and lowers them again).
    void AddDepth(int delta) { depth_ += delta; }
    float Alpha() const override { return alpha_; }
    void SetAlpha(float a) override { alpha_ = Mathf::Clamp01(a); }

    // Centre x, centre y, width, height in the panel's local units.
    Vector4 BaseClipRegion() const { return baseClipRegion_; }
    void SetBaseClipRegion(Vector4 region) { baseClipRegion_ = region; }
    Vector2 ClipOffset() const { return clipOffset_; }
    void SetClipOffset(Vector2 offset) { clipOffset_ = offset; }
    // The region with the offset applied (a scroll view moves the panel and offsets the region back).
    Vector4 FinalClipRegion() const;
    bool HasClipping() const { return clipping == Clipping::SoftClip; }
    bool ConstrainsContent() const { return clipping != Clipping::None; }
    // The clip region's size, or the screen's in UI units.
    Vector2 GetViewSize() const;

    std::array<Vector3, 4> LocalCorners() const override;
    // Whether a world point lies inside the clip region (always, without clipping).
    bool IsVisible(Vector3 worldPoint) const;
    bool IsVisible(const UIWidget* widget) const;
    // Screen rectangle of the clip region; width 0 when this panel doesn't clip.
    Rect ScreenClipRect() const;
    // Offset that brings the local-space box (min, max) inside the clip region.
    Vector3 CalculateConstrainOffset(Vector2 min, Vector2 max) const;

    // Nearest panel on the transform or above it.
    static UIPanel* Find(const Transform* t);
    // Live panels sorted by depth (then creation).
    static std::vector<UIPanel*> List();
    static const std::vector<UIPanel*>& Live();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnAnchor(const float sides[4], const bool set[4]) override;

private:
    int depth_ = 0;
    float alpha_ = 1;
    Vector4 baseClipRegion_{0, 0, 300, 200};
    Vector2 clipOffset_{};
    bool registered_ = false;
};

}  // namespace engine
