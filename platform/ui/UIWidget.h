#pragma once
// A rectangle drawn by the UI pass: depth within its panel, colour and alpha, size and pivot.
// Kinds (sprite, texture, label) fill its geometry; the pass places it on screen every frame.
#include <memory>

#include "platform/render/Texture.h"
#include "platform/ui/UIGeometry.h"
#include "platform/ui/UIRect.h"

namespace engine {

class UIPanel;

enum class UIPivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

class UIWidget : public UIRect {
public:
    // (0,0) bottom-left to (1,1) top-right.
    static Vector2 PivotOffset(UIPivot pivot);

    int Depth() const { return depth_; }
    void SetDepth(int depth) { depth_ = depth; }
    Color GetColor() const { return color_; }
    void SetColor(Color c);
    float Alpha() const override { return color_.a; }
    void SetAlpha(float alpha) override;

    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetWidth(int w) { SetDimensions(w, height_); }
    void SetHeight(int h) { SetDimensions(width_, h); }
    virtual void SetDimensions(int w, int h);
    Vector2 LocalSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    UIPivot GetPivot() const { return pivot_; }
    void SetPivot(UIPivot p);
    Vector2 PivotOffset() const { return PivotOffset(pivot_); }
    // The widget's rectangle in local units.
    Rect LocalRect() const;
    std::array<Vector3, 4> LocalCorners() const override;
    UIRect* ParentRect() const override;

    // Natural size of the content (a sprite's pixels, a texture's size, a label's text) and whole-unit position.
    virtual void MakePixelPerfect();
    // Keeps a UI box collider on the object matching the rectangle.
    bool autoResizeBoxCollider = false;
    void ResizeCollider();

    // The update hook: the pass calls it every frame before the widget is drawn.
    virtual void OnUpdate() {}
    // Drawn when active, enabled, not fully transparent and inside its panel's clip region.
    bool IsVisible() const;
    // Nearest panel on the object or above it.
    UIPanel* Panel() const;

    // What the pass draws with (nullptr draws white), and the triangles in local units.
    virtual std::shared_ptr<Texture> MainTexture() const { return nullptr; }
    const UIGeometry& Geometry();
    // The geometry is rebuilt before the next draw.
    void MarkAsChanged() { geometryDirty_ = true; }

    static const std::vector<UIWidget*>& Live();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnAnchor(const float sides[4], const bool set[4]) override;
    // Builds the triangles; the colour to use is GetColor() (the pass applies the parents' alpha).
    virtual void OnFill(UIGeometry& geometry) {}
    virtual void OnDimensionsChanged() {}

    int depth_ = 0;
    Color color_ = Color::white();
    int width_ = 100;
    int height_ = 100;
    UIPivot pivot_ = UIPivot::Center;

private:
    UIGeometry geometry_;
    bool geometryDirty_ = true;
    bool registered_ = false;
};

}  // namespace engine
