#pragma once
// The pen the icons drawn in code share: signed distances of shapes and a point of a picture that
// paints them one over another, inked and lit from above. The HUD's buttons and the reward and
// feature icons are drawn with it. Inline: it runs for every texel.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <initializer_list>

#include "platform/core/Math.h"
#include "platform/render/TexturePainter.h"
#include "screens/hud/HudIcons.h"

namespace IconPen {

using engine::Color;

inline const Color kGoldFace{1.0f, 0.8f, 0.22f, 1}, kSilverFace{0.86f, 0.88f, 0.93f, 1}, kWhite{1, 1, 1, 1};
inline const Color kInk{0.12f, 0.08f, 0.06f, 1};

inline Color scaled(Color c, float k) { return engine::TexturePainter::Scaled(c, k); }
inline Color mix(Color a, Color b, float t) { return engine::TexturePainter::Mix(a, b, t); }

// The length of (x, y); std::hypot guards against overflow that these small numbers never reach.
inline float length(float x, float y) { return std::sqrt(x * x + y * y); }

// Signed distances (negative inside) in the picture's -1..1 square, y up.
inline float circle(float x, float y, float cx, float cy, float r) { return length(x - cx, y - cy) - r; }
inline float box(float x, float y, float cx, float cy, float hx, float hy, float round = 0) {
    float qx = std::fabs(x - cx) - hx + round, qy = std::fabs(y - cy) - hy + round;
    return length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - round;
}
inline float ellipse(float x, float y, float cx, float cy, float rx, float ry) {
    return (length((x - cx) / rx, (y - cy) / ry) - 1) * std::min(rx, ry);
}
// A stroke of half width w from a to b.
inline float stroke(float x, float y, float ax, float ay, float bx, float by, float w) {
    float dx = bx - ax, dy = by - ay, px = x - ax, py = y - ay;
    float t = std::clamp((px * dx + py * dy) / std::max(dx * dx + dy * dy, 1e-6f), 0.0f, 1.0f);
    return length(px - dx * t, py - dy * t) - w;
}
// A convex polygon, corners counter-clockwise.
inline float polygon(float x, float y, std::initializer_list<std::array<float, 2>> corners) {
    float d = -1e9f;
    const std::array<float, 2>* prev = corners.end() - 1;
    for (const auto& c : corners) {
        float ex = c[0] - (*prev)[0], ey = c[1] - (*prev)[1], len = std::max(length(ex, ey), 1e-6f);
        d = std::max(d, ((x - (*prev)[0]) * ey - (y - (*prev)[1]) * ex) / len);
        prev = &c;
    }
    return d;
}
// A sparkle: a four-pointed star.
inline float sparkle(float x, float y, float cx, float cy, float r) {
    float ax = std::fabs(x - cx), ay = std::fabs(y - cy);
    return std::pow(std::pow(ax / r, 0.5f) + std::pow(ay / r, 0.5f), 2.0f) * r * 0.35f - r * 0.35f;
}
// A lightning bolt around (cx, cy), 1.64 * scale tall and `wide` times as wide as the reward's.
inline float bolt(float x, float y, float cx, float cy, float scale, float wide = 1) {
    auto at = [&](float ax, float ay) { return std::array<float, 2>{cx + ax * scale * wide, cy + ay * scale}; };
    float top = polygon(x, y, {at(0.22f, 0.76f), at(-0.34f, -0.06f), at(0.1f, -0.06f)});
    float bottom = polygon(x, y, {at(-0.22f, -0.88f), at(0.34f, 0.06f), at(-0.1f, 0.06f)});
    return std::min({top, bottom, box(x, y, cx, cy, 0.14f * scale * wide, 0.06f * scale)});
}

// Paints shapes one over another at one point of a picture.
struct Pen {
    float x, y, px;  // the point in -1..1 (y up) and one pixel in those units
    Color c{0, 0, 0, 0};

    void over(Color k, float cover) {
        float a = engine::Mathf::Clamp01(cover) * k.a;
        if (a <= 0) return;
        float out = a + c.a * (1 - a);
        c = {(k.r * a + c.r * c.a * (1 - a)) / out, (k.g * a + c.g * c.a * (1 - a)) / out,
             (k.b * a + c.b * c.a * (1 - a)) / out, out};
    }
    void fill(float d, Color k) { over(k, 0.5f - d / px); }
    // Lit from above: lighter at the top of the shape's band [bottom, top].
    void shaded(float d, Color k, float bottom, float top) {
        fill(d, mix(scaled(k, 0.78f), mix(k, kWhite, 0.25f), (y - bottom) / std::max(top - bottom, 1e-3f)));
    }
    // The shape with a dark outline around it, as the icons are inked.
    void inked(float d, Color k, float bottom, float top, float line = 0.045f) {
        fill(d - line, mix(k, kInk, 0.75f));
        shaded(d, k, bottom, top);
    }
    // A picture of uv drawn into the square of half size r around (cx, cy).
    void picture(float cx, float cy, float r, const std::function<Color(float, float, float)>& at) {
        float u = 0.5f + (x - cx) / (2 * r), v = 0.5f + (y - cy) / (2 * r);
        if (u < 0 || u > 1 || v < 0 || v > 1) return;
        Color k = at(u, v, 0.25f * px / r);
        over(k, 1);
    }
    void coin(float cx, float cy, float r, Color face) {
        fill(circle(x, y, cx, cy, r * 0.97f) - 0.035f, mix(face, kInk, 0.8f));
        picture(cx, cy, r, [face](float u, float v, float e) { return HudIcons::CoinAt(u, v, face, e); });
    }
    void bar(float cx, float cy, float halfWidth) {
        float u = 0.5f + (x - cx) / (2 * halfWidth), v = 0.5f + (y - cy) / (1.2f * halfWidth);
        if (u >= 0 && u <= 1 && v >= 0 && v <= 1) over(HudIcons::GoldBarAt(u, v, 0.25f * px / halfWidth), 1);
    }
    void xpStar(float cx, float cy, float r) {
        picture(cx, cy, r, [](float u, float v, float e) { return HudIcons::XpStarAt(u, v, e); });
    }
    // A cut gem, table up; `line` is its ink at s = 0.6.
    void gem(float cx, float cy, float s, Color k, float line = 0.04f) {
        auto at = [&](float ax, float ay) { return std::array<float, 2>{cx + ax * s, cy + ay * s}; };
        float d = polygon(x, y, {at(0, -0.9f), at(0.8f, 0.2f), at(0.5f, 0.6f), at(-0.5f, 0.6f), at(-0.8f, 0.2f)});
        inked(d, k, cy - 0.9f * s, cy + 0.6f * s, line * s / 0.6f);
        // The table and the facets.
        fill(polygon(x, y, {at(-0.35f, 0.25f), at(0.35f, 0.25f), at(0.5f, 0.6f), at(-0.5f, 0.6f)}), mix(k, kWhite, 0.45f));
        for (float fx : {-0.35f, 0.35f})
            fill(stroke(x, y, cx + fx * s, cy + 0.25f * s, cx, cy - 0.9f * s, 0.012f), scaled(k, 0.7f));
        fill(sparkle(x, y, cx - 0.25f * s, cy + 0.42f * s, 0.22f * s), kWhite);
    }
};

// A picture `width` x `height` texels as colours of uv, drawn by `draw` with the pen. Its longer
// side spans -1..1 and the shorter one as much less, so that shapes keep their proportions.
inline engine::TexturePainter::ColorFn Drawn(int width, int height, std::function<void(Pen&)> draw) {
    const float longer = static_cast<float>(std::max(width, height));
    const float sx = static_cast<float>(width) / longer, sy = static_cast<float>(height) / longer;
    return [sx, sy, longer, draw = std::move(draw)](float u, float v) {
        Pen p{(u * 2 - 1) * sx, (v * 2 - 1) * sy, 2.0f / longer};
        draw(p);
        return p.c;
    };
}
inline engine::TexturePainter::ColorFn Drawn(int pixels, std::function<void(Pen&)> draw) {
    return Drawn(pixels, pixels, std::move(draw));
}

}  // namespace IconPen
