#pragma once
// Base of widgets and panels: an alpha that multiplies down the hierarchy, four corners, and
// anchors that tie each side to a side of another rect (or to another object's position).
// A subclass that overrides OnEnable or OnDisable calls the base version.
#include <array>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace engine {

class UIRect : public Behaviour {
public:
    UIRect();
    struct AnchorPoint {
        Ref<Transform> target;
        float relative = 0;  // 0 = the target's left (bottom) side, 1 = its right (top) side
        float absolute = 0;  // offset in the rect's parent units
        void Set(Transform* t, float rel, float abs) {
            target = t;
            relative = rel;
            absolute = abs;
        }
    };
    AnchorPoint leftAnchor{{}, 0, 0};
    AnchorPoint rightAnchor{{}, 1, 0};
    AnchorPoint bottomAnchor{{}, 0, 0};
    AnchorPoint topAnchor{{}, 1, 0};

    bool IsAnchored() const;
    // All four sides onto the target's sides, with the given offsets.
    void SetAnchor(Transform* target, float left = 0, float bottom = 0, float right = 0, float top = 0);
    void ResetAnchors();
    // Applies the anchors now (the UI pass does it every frame).
    void UpdateAnchors();
    // Moves the rect and its anchor offsets together, so an anchored rect stays where it was moved.
    virtual void Move(Vector3 delta);

    virtual float Alpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
    // Own alpha times the parent rect's final alpha.
    float FinalAlpha() const;
    // The nearest rect above this one (a widget counts the panel on its own object).
    virtual UIRect* ParentRect() const;

    // Corners bottom-left, top-left, top-right, bottom-right in the rect's local space and in the world.
    virtual std::array<Vector3, 4> LocalCorners() const = 0;
    virtual std::array<Vector3, 4> WorldCorners() const;
    // Left, top, right and bottom side midpoints in `relativeTo`'s space (the world when null).
    std::array<Vector3, 4> GetSides(const Transform* relativeTo) const;

    // Rects live now; the UI pass walks them.
    static const std::vector<UIRect*>& Live();
    // While the pass runs, final alphas are computed once per rect.
    static void BeginPassCache();
    static void EndPassCache();

protected:
    void OnEnable() override;
    void OnDisable() override;
    // New side positions in the parent's space (left, bottom, right, top); `set` tells which are anchored.
    virtual void OnAnchor(const float sides[4], const bool set[4]) {}

private:
    bool registered_ = false;
    mutable long long alphaStamp_ = -1;
    mutable float alphaCache_ = 1;
};

}  // namespace engine
