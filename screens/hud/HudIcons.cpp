#include "screens/hud/HudIcons.h"

#include <algorithm>
#include <cmath>

#include "platform/render/TexturePainter.h"

using namespace engine;

namespace {

float smooth(float edge0, float edge1, float x) { return TexturePainter::Smooth(edge0, edge1, x); }
Color mix(Color a, Color b, float t) { return TexturePainter::Mix(a, b, t); }

// Coverage of the inside of a shape whose signed distance (negative inside) is d, in uv units.
float inside(float d) { return 1 - smooth(-0.012f, 0.012f, d); }

// Signed distance to a regular star with `points` tips.
float starDistance(float x, float y, int points, float outer, float inner) {
    float r = std::hypot(x, y), a = std::atan2(y, x) + 3.14159265f / 2;
    float sector = 2 * 3.14159265f / points;
    float f = std::fabs(std::fmod(a + 100 * sector, sector) / sector * 2 - 1);
    return r - (inner + (outer - inner) * f);
}

}  // namespace

namespace HudIcons {

std::shared_ptr<Texture> Coin() {
    static auto t = TexturePainter::Paint("HudCoin", 64, 64, [](float u, float v) {
        float x = u * 2 - 1, y = v * 2 - 1, r = std::hypot(x, y);
        Color rim{0.78f, 0.5f, 0.08f, 1}, face{1.0f, 0.8f, 0.22f, 1}, shine{1.0f, 0.96f, 0.7f, 1};
        Color c = mix(rim, face, inside(r - 0.78f));
        c = mix(c, mix(face, rim, 0.35f), inside(std::fabs(r - 0.6f) - 0.04f));
        // A raised "1" and a highlight at the top left.
        float one = std::min(std::max(std::fabs(x - 0.02f) - 0.08f, std::fabs(y) - 0.34f),
                             std::max(std::fabs(x + 0.08f - (y - 0.2f) * -0.6f) - 0.07f, std::fabs(y - 0.26f) - 0.08f));
        c = mix(c, Color{0.95f, 0.68f, 0.12f, 1}, inside(one));
        c = mix(c, shine, 0.6f * inside(std::hypot(x + 0.35f, y - 0.4f) - 0.16f));
        c.a = inside(r - 0.96f);
        return c;
    });
    return t;
}

std::shared_ptr<Texture> GoldBar() {
    static auto t = TexturePainter::Paint("HudGoldBar", 80, 48, [](float u, float v) {
        // An ingot from the front: a trapezoid with a lighter top face.
        float x = u * 2 - 1, y = v * 2 - 1;
        float halfWidth = 0.92f - (y + 1) * 0.18f;
        float body = std::max(std::fabs(x) - halfWidth, std::fabs(y) - 0.8f);
        float top = std::max(std::fabs(x) - (halfWidth - 0.12f), std::fabs(y - 0.45f) - 0.28f);
        Color c = mix(Color{0.8f, 0.48f, 0.05f, 1}, Color{1.0f, 0.78f, 0.2f, 1}, inside(body + 0.1f));
        c = mix(c, Color{1.0f, 0.92f, 0.55f, 1}, inside(top));
        c.a = inside(body);
        return c;
    });
    return t;
}

std::shared_ptr<Texture> XpStar() {
    static auto t = TexturePainter::Paint("HudXpStar", 64, 64, [](float u, float v) {
        float x = u * 2 - 1, y = v * 2 - 1;
        float d = starDistance(x, y, 5, 0.95f, 0.42f);
        Color c = mix(Color{1, 1, 1, 1}, Color{0.3f, 0.72f, 1.0f, 1}, inside(d + 0.1f));
        c = mix(c, Color{0.6f, 0.88f, 1.0f, 1}, 0.5f * inside(std::hypot(x + 0.15f, y - 0.2f) - 0.2f));
        c.a = inside(d);
        return c;
    });
    return t;
}

}  // namespace HudIcons
