#include "screens/hud/HudIcons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "platform/render/TexturePainter.h"
#include "screens/hud/IconPen.h"

using namespace engine;

namespace {

using IconPen::length;
using IconPen::mix;

float smooth(float edge0, float edge1, float x) { return TexturePainter::Smooth(edge0, edge1, x); }

// The bottom row's pictures are 64 texels across, drawn at 44 points; their ink is thicker than
// the reward icons' so that it still reads at that size.
constexpr int kButtonIcon = 64;
constexpr float kButtonInk = 0.08f;

std::shared_ptr<Texture> Drawing(const std::string& name, int width, int height, std::function<void(IconPen::Pen&)> draw) {
    return TexturePainter::Paint(name, width, height, IconPen::Drawn(width, height, std::move(draw)));
}

std::shared_ptr<Texture> ButtonIcon(const std::string& name, std::function<void(IconPen::Pen&)> draw) {
    return Drawing(name, kButtonIcon, kButtonIcon, std::move(draw));
}

// The messages' pictures are drawn near white, as their tint is the object's own colour; at
// 64 texels they stay sharp while the message pops up past its 48 points.
const Color kTintable{0.88f, 0.88f, 0.9f, 1};

// Coverage of the inside of a shape whose signed distance (negative inside) is d, with a soft
// edge of 2e (the shapes are drawn in -1..1, twice the uv units).
float inside(float d, float e) { return 1 - smooth(-e, e, d); }

// Signed distance to a regular star with `points` tips.
float starDistance(float x, float y, int points, float outer, float inner) {
    float r = length(x, y), a = std::atan2(y, x) + 3.14159265f / 2;
    float sector = 2 * 3.14159265f / points;
    float f = std::fabs(std::fmod(a + 100 * sector, sector) / sector * 2 - 1);
    return r - (inner + (outer - inner) * f);
}

}  // namespace

namespace HudIcons {

Color CoinAt(float u, float v, Color face, float edge) {
    const float e = edge * 2;
    float x = u * 2 - 1, y = v * 2 - 1, r = length(x, y);
    // The rim and the stamp are the face's metal, darker; the shine is the face, lighter.
    Color rim{face.r * 0.78f, face.g * 0.62f, face.b * 0.36f, 1}, shine = mix(face, Color{1, 1, 1, 1}, 0.7f);
    Color c = mix(rim, face, inside(r - 0.78f, e));
    c = mix(c, mix(face, rim, 0.35f), inside(std::fabs(r - 0.6f) - 0.04f, e));
    // A raised "1" and a highlight at the top left.
    float one = std::min(std::max(std::fabs(x - 0.02f) - 0.08f, std::fabs(y) - 0.34f),
                         std::max(std::fabs(x + 0.08f - (y - 0.2f) * -0.6f) - 0.07f, std::fabs(y - 0.26f) - 0.08f));
    c = mix(c, Color{face.r * 0.95f, face.g * 0.85f, face.b * 0.55f, 1}, inside(one, e));
    c = mix(c, shine, 0.6f * inside(length(x + 0.35f, y - 0.4f) - 0.16f, e));
    c.a = inside(r - 0.96f, e);
    return c;
}

Color GoldBarAt(float u, float v, float edge) {
    const float e = edge * 2;
    // An ingot from the front: a trapezoid with a lighter top face.
    float x = u * 2 - 1, y = v * 2 - 1;
    float halfWidth = 0.92f - (y + 1) * 0.18f;
    float body = std::max(std::fabs(x) - halfWidth, std::fabs(y) - 0.8f);
    float top = std::max(std::fabs(x) - (halfWidth - 0.12f), std::fabs(y - 0.45f) - 0.28f);
    Color c = mix(Color{0.8f, 0.48f, 0.05f, 1}, Color{1.0f, 0.78f, 0.2f, 1}, inside(body + 0.1f, e));
    c = mix(c, Color{1.0f, 0.92f, 0.55f, 1}, inside(top, e));
    c.a = inside(body, e);
    return c;
}

Color XpStarAt(float u, float v, float edge) {
    const float e = edge * 2;
    float x = u * 2 - 1, y = v * 2 - 1;
    float d = starDistance(x, y, 5, 0.95f, 0.42f);
    Color c = mix(Color{1, 1, 1, 1}, Color{0.3f, 0.72f, 1.0f, 1}, inside(d + 0.1f, e));
    c = mix(c, Color{0.6f, 0.88f, 1.0f, 1}, 0.5f * inside(length(x + 0.15f, y - 0.2f) - 0.2f, e));
    c.a = inside(d, e);
    return c;
}

std::shared_ptr<Texture> Coin() {
    static auto t = TexturePainter::Paint("HudCoin", 64, 64, [](float u, float v) { return CoinAt(u, v); });
    return t;
}

std::shared_ptr<Texture> GoldBar() {
    static auto t = TexturePainter::Paint("HudGoldBar", 80, 48, [](float u, float v) { return GoldBarAt(u, v); });
    return t;
}

std::shared_ptr<Texture> XpStar() {
    static auto t = TexturePainter::Paint("HudXpStar", 64, 64, [](float u, float v) { return XpStarAt(u, v); });
    return t;
}

std::shared_ptr<Texture> Menu() {
    static auto t = ButtonIcon("HudMenu", [](IconPen::Pen& p) {
        for (float cy : {0.55f, 0.0f, -0.55f})
            p.inked(IconPen::box(p.x, p.y, 0, cy, 0.78f, 0.11f, 0.11f), {0.9f, 0.92f, 0.97f, 1}, cy - 0.11f, cy + 0.11f,
                    kButtonInk);
    });
    return t;
}

std::shared_ptr<Texture> Prizes() {
    static auto t = ButtonIcon("HudPrizes", [](IconPen::Pen& p) {
        const float size = 0.98f;
        p.gem(0, 0.08f, size, {0.72f, 0.32f, 0.95f, 1}, kButtonInk * 0.6f / size);
    });
    return t;
}

std::shared_ptr<Texture> Boosts() {
    static auto t = ButtonIcon("HudBoosts", [](IconPen::Pen& p) {
        const float cy = 0.07f, scale = 1.08f;
        p.inked(IconPen::bolt(p.x, p.y, 0, cy, scale, 1.6f), {0.3f, 0.88f, 0.42f, 1}, cy - 0.88f * scale, cy + 0.76f * scale,
                kButtonInk);
    });
    return t;
}

std::shared_ptr<Texture> Badge() {
    // Shown at 28 points; a count is written over it.
    static auto t = Drawing("HudBadge", 42, 42, [](IconPen::Pen& p) {
        p.inked(IconPen::circle(p.x, p.y, 0, 0, 0.86f), {0.92f, 0.16f, 0.14f, 1}, -0.86f, 0.86f, kButtonInk);
        p.fill(IconPen::ellipse(p.x, p.y, 0, 0.45f, 0.52f, 0.28f), {1, 1, 1, 0.3f});
    });
    return t;
}

std::shared_ptr<Texture> PrizeGem() {
    // A shade darker than the rest, for its lit table and its sparkle to stand out once tinted.
    static auto t =
        ButtonIcon("MessagePrizeGem", [](IconPen::Pen& p) { p.gem(0, 0.1f, 1.0f, IconPen::scaled(kTintable, 0.88f), 0.035f); });
    return t;
}

std::shared_ptr<Texture> PuzzlePiece() {
    static auto t = ButtonIcon("MessagePuzzlePiece", [](IconPen::Pen& p) {
        using IconPen::circle;
        const float c = -0.12f, half = 0.56f, bottom = c - half, top = c + half + 0.36f;
        // A square with knobs at the top and on the right and sockets at the left and at the bottom.
        float d = std::min({IconPen::box(p.x, p.y, c, c, half, half, 0.1f), circle(p.x, p.y, c, top - 0.22f, 0.22f),
                            circle(p.x, p.y, top - 0.22f, c, 0.22f)});
        d = std::max({d, -circle(p.x, p.y, bottom + 0.02f, c, 0.2f), -circle(p.x, p.y, c, bottom + 0.02f, 0.2f)});
        p.inked(d, kTintable, bottom, top, kButtonInk * 0.75f);
        // A sheen across the upper left of its face.
        p.fill(std::max(d + 0.1f, IconPen::ellipse(p.x, p.y, c - 0.12f, c + 0.28f, 0.36f, 0.2f)), {1, 1, 1, 0.55f});
    });
    return t;
}

// The bottle is drawn in two parts as the message shows it: the body 40 x 44 points and, over its
// top, the neck 16 x 16 points, whose lower edge sits 2 points into the body's top.
const Color kPotionGlass{0.82f, 0.66f, 0.98f, 1}, kPotion{0.58f, 0.2f, 0.88f, 1};

std::shared_ptr<Texture> PotionBody() {
    static auto t = Drawing("MessagePotionBody", 60, 66, [](IconPen::Pen& p) {
        using IconPen::circle;
        const float cy = -0.22f, r = 0.74f, neck = 0.17f;
        float flask = std::min(circle(p.x, p.y, 0, cy, r), IconPen::box(p.x, p.y, 0, 0.6f, neck, 0.45f));
        p.inked(flask, kPotionGlass, cy - r, 1.0f, kButtonInk * 0.7f);
        // The potion fills the flask to below its shoulder, its surface a lighter line.
        float liquid = std::max(circle(p.x, p.y, 0, cy, r - 0.1f), p.y - (cy + 0.22f));
        p.shaded(liquid, kPotion, cy - r, cy + 0.22f);
        p.fill(std::max(liquid, std::fabs(p.y - (cy + 0.19f)) - 0.035f), IconPen::mix(kPotion, IconPen::kWhite, 0.45f));
        for (auto [bx, by, br] : {std::array<float, 3>{0.22f, -0.42f, 0.07f}, {-0.12f, -0.2f, 0.05f}, {0.3f, -0.12f, 0.04f}})
            p.fill(circle(p.x, p.y, bx, by, br), {1, 1, 1, 0.5f});
        // Light on the glass from the upper left.
        p.fill(IconPen::stroke(p.x, p.y, -0.5f, -0.05f, -0.3f, 0.25f, 0.07f), {1, 1, 1, 0.75f});
    });
    return t;
}

std::shared_ptr<Texture> PotionNeck() {
    static auto t = Drawing("MessagePotionNeck", 24, 24, [](IconPen::Pen& p) {
        // The glass goes on from the body's neck (0.47 either side, in the neck's units); then the lip, the cork.
        p.inked(IconPen::box(p.x, p.y, 0, -0.45f, 0.47f, 0.6f), kPotionGlass, -1.0f, 0.0f, 0.12f);
        p.inked(IconPen::box(p.x, p.y, 0, 0.05f, 0.66f, 0.14f, 0.1f), kPotionGlass, -0.1f, 0.2f, 0.12f);
        p.inked(IconPen::box(p.x, p.y, 0, 0.55f, 0.44f, 0.36f, 0.12f), {0.72f, 0.5f, 0.3f, 1}, 0.2f, 0.9f, 0.12f);
    });
    return t;
}

}  // namespace HudIcons
