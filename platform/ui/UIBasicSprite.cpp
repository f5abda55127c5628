/*
 * Builds the quads and triangles of a picture from the widget's rectangle, uvs and colour. The
 * setters mark the widget as changed only when a value really differs. FillPicture picks the
 * drawing by type: one stretched quad, up to nine quads for a sliced picture, or a part of the
 * picture for a filled one. Radial fills are fans that follow the rectangle's outline.
 */
#include "platform/ui/UIBasicSprite.h"

#include <algorithm>
#include <cmath>

namespace engine {

void UIBasicSprite::SetType(Type t) {
    if (t == type_) return;
    type_ = t;
    MarkAsChanged();
}

void UIBasicSprite::SetFillDirection(FillDirection d) {
    if (d == fillDirection_) return;
    fillDirection_ = d;
    MarkAsChanged();
}

void UIBasicSprite::SetFillAmount(float amount) {
    // Clamped before the comparison, so setting 1.5 on a full sprite changes nothing and causes no
    // rebuild.
    amount = Mathf::Clamp01(amount);
    if (amount == fillAmount_) return;
    fillAmount_ = amount;
    MarkAsChanged();
}

void UIBasicSprite::SetInvert(bool invert) {
    if (invert == invert_) return;
    invert_ = invert;
    MarkAsChanged();
}

void UIBasicSprite::FillPicture(UIGeometry& g, const Rect& uv, Vector4 border, Vector2 pixelSize) {
    Rect r = LocalRect();
    // An empty rectangle draws nothing, which also keeps the divisions by width and height further
    // down valid.
    if (r.width <= 0 || r.height <= 0) return;
    switch (type_) {
        case Type::Simple: g.AddQuad(r, uv, color_); break;
        case Type::Sliced: FillSliced(g, r, uv, border, pixelSize); break;
        case Type::Filled: FillFilled(g, r, uv); break;
    }
}

void UIBasicSprite::FillSliced(UIGeometry& g, const Rect& r, const Rect& uv, Vector4 border, Vector2 px) {
    // Without borders, or without a pixel size to turn them into uvs, the picture is simply
    // stretched.
    if (border == Vector4{} || px.x <= 0 || px.y <= 0) {
        g.AddQuad(r, uv, color_);
        return;
    }
    // Borders keep their pixel size unless the widget is too small for both, then they shrink together.
    float l = border.x, b = border.y, rt = border.z, t = border.w;
    // Borders of 30 and 10 in a width of 20 get the scale 0.5 and become 15 and 5, so the middle
    // column vanishes.
    if (l + rt > r.width && l + rt > 0) {
        float s = r.width / (l + rt);
        l *= s, rt *= s;
    }
    if (b + t > r.height && b + t > 0) {
        float s = r.height / (b + t);
        b *= s, t *= s;
    }
    float xs[4] = {r.x, r.x + l, r.xMax() - rt, r.xMax()};
    float ys[4] = {r.y, r.y + b, r.yMax() - t, r.yMax()};
    // The uvs use the unshrunk borders: a shrunken border still shows its whole strip of the
    // picture, only smaller. A border of 8 in a picture 32 pixels wide takes a quarter of the uv
    // width.
    float us[4] = {uv.x, uv.x + uv.width * border.x / px.x, uv.xMax() - uv.width * border.z / px.x, uv.xMax()};
    float vs[4] = {uv.y, uv.y + uv.height * border.y / px.y, uv.yMax() - uv.height * border.w / px.y, uv.yMax()};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            // Strips without size, such as a missing border or a vanished middle, give no quad.
            if (xs[x + 1] <= xs[x] || ys[y + 1] <= ys[y]) continue;
            g.AddQuad(Rect::MinMax(xs[x], ys[y], xs[x + 1], ys[y + 1]), Rect::MinMax(us[x], vs[y], us[x + 1], vs[y + 1]),
                      color_);
        }
}

namespace {
// Where a ray from `c` at `angle` (radians, counter-clockwise from +x) leaves the rectangle.
Vector2 exitPoint(const Rect& r, Vector2 c, float angle) {
    float dx = std::cos(angle), dy = std::sin(angle);
    // The ray leaves at the nearest side it heads for, so the smallest distance wins. The
    // thresholds matter when the pivot lies on a side: straight up, the cosine is a tiny rounding
    // error, and without them that side would give distance 0.
    float best = 1e30f;
    if (dx > 1e-6f) best = std::min(best, (r.xMax() - c.x) / dx);
    if (dx < -1e-6f) best = std::min(best, (r.x - c.x) / dx);
    if (dy > 1e-6f) best = std::min(best, (r.yMax() - c.y) / dy);
    if (dy < -1e-6f) best = std::min(best, (r.y - c.y) / dy);
    return {c.x + dx * best, c.y + dy * best};
}
}  // namespace

void UIBasicSprite::FillFilled(UIGeometry& g, const Rect& r, const Rect& uv) {
    float f = fillAmount_;
    if (f <= 0.001f) return;
    auto uvAt = [&](Vector2 p) {
        return Vector2{uv.x + (p.x - r.x) / r.width * uv.width, uv.y + (p.y - r.y) / r.height * uv.height};
    };
    if (fillDirection_ == FillDirection::Horizontal || fillDirection_ == FillDirection::Vertical) {
        Rect p = r, u = uv;
        if (fillDirection_ == FillDirection::Horizontal) {
            // Rectangle and uvs shrink together, so the picture is cropped and not squeezed. A
            // width of 100 at 0.25 draws 25 units, starting at 75 when inverted.
            p.width *= f, u.width *= f;
            if (invert_) p.x = r.xMax() - p.width, u.x = uv.xMax() - u.width;
        } else {
            p.height *= f, u.height *= f;
            if (invert_) p.y = r.yMax() - p.height, u.y = uv.yMax() - u.height;
        }
        g.AddQuad(p, u, color_);
        return;
    }
    // Radial: a fan from the centre over the part of the rectangle the swept angle covers.
    constexpr float pi = Mathf::PI;
    Vector2 c;
    float start, sweep;
    // The quarter fan turns about the bottom left corner from straight up, the half fan about the
    // middle of the bottom edge from the left, and the full one about the centre from the top.
    switch (fillDirection_) {
        case FillDirection::Radial90: c = {r.x, r.y}, start = pi * 0.5f, sweep = pi * 0.5f; break;
        case FillDirection::Radial180: c = {r.center().x, r.y}, start = pi, sweep = pi; break;
        default: c = r.center(), start = pi * 0.5f, sweep = 2 * pi; break;
    }
    float dir = invert_ ? 1.0f : -1.0f;  // clockwise unless inverted
    // Inverted partial fans begin where the normal ones end: the quarter starts at 0 instead of 90
    // degrees and turns counter-clockwise over the same area.
    if (invert_ && fillDirection_ != FillDirection::Radial360) start -= sweep;  // mirrored start side
    float end = sweep * f;
    std::vector<Vector2> points{exitPoint(r, c, start)};
    const Vector2 corners[4] = {{r.xMax(), r.yMax()}, {r.x, r.yMax()}, {r.x, r.y}, {r.xMax(), r.y}};
    std::vector<std::pair<float, Vector2>> inside;
    for (const Vector2& k : corners) {
        // A corner on the pivot has no angle and is not part of the outer edge.
        if (Vector2::Distance(k, c) < 1e-4f) continue;
        float a = std::atan2(k.y - c.y, k.x - c.x);
        // Adding two full turns keeps the fmod argument positive. In a square's full fan, starting
        // at 90 degrees and turning clockwise, the top right corner at 45 degrees has progress 45.
        float along = std::fmod((a - start) * dir + 4 * pi, 2 * pi);  // progress of the sweep at this corner
        // Corners at either end of the sweep are left out because exitPoint already supplies those
        // points.
        if (along > 1e-5f && along < end - 1e-5f) inside.push_back({along, k});
    }
    // The corners must follow the sweep, or the fan's triangles would overlap.
    std::sort(inside.begin(), inside.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [a, k] : inside) points.push_back(k);
    points.push_back(exitPoint(r, c, start + dir * end));
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        // Triangles wound the same way for either direction.
        Vector2 p0 = points[i], p1 = points[i + 1];
        if (!invert_) std::swap(p0, p1);
        g.AddTriangle(c, p0, p1, uvAt(c), uvAt(p0), uvAt(p1), color_);
    }
}

}  // namespace engine
