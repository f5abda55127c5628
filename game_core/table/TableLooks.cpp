/*
 * Dresses table objects procedurally: meshes are computed, and textures are painted from small
 * functions of uv. Dress measures the mesh an object already has, then picks a replacement mesh, a
 * material or both by category. The shape helpers return coverage from 0 to 1, and the same shapes
 * feed both the colour texture and the normal map, so painted and raised marks line up. Each
 * builder stores its result in a static cache on first use and hands out the same shared pointer
 * afterwards, so changing a returned mesh or material changes it for every object that uses it.
 */
#include "game_core/table/TableLooks.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "game_core/catalog/Category.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TexturePainter.h"

using namespace engine;
using Tollgrove::Enums::Sort;

namespace TableLooks {

namespace {

// Sixteen sides keep a round outline at the coin's size on screen; the software rasteriser
// pays for every triangle twice (shadow map and picture), so the bevel lives in the normal map.
constexpr int kCoinSides = 16;
// Each sort has two textures of this size, 65,536 texels apiece, which is why the finished
// materials are cached. The rim patch gets only about 20 texels across, some 10 for each ridge.
constexpr int kCoinTexels = 256;
// The rim's milling lives in the uv square's corner, outside the face disc.
constexpr float kRimPatch = 0.08f;
// Two ridges fit in the patch, and every side of the rim shows the whole patch, so a coin has 16 *
// 2 = 32 ridges. The patch must hold a whole number of periods, or the ridges would break where
// two sides meet.
constexpr float kMillPeriod = kRimPatch / 2;

float smooth(float edge0, float edge1, float x) { return TexturePainter::Smooth(edge0, edge1, x); }
Color mix(Color a, Color b, float t) { return TexturePainter::Mix(a, b, t); }
Color scaled(Color c, float k) { return TexturePainter::Scaled(c, k); }


// Distance from p to the segment a-b.
float segment(Vector2 p, Vector2 a, Vector2 b) {
    // Projects p onto the line and clamps to the ends, so strokes get round caps. The 1e-9 floor
    // keeps a zero-length segment from dividing by zero; t is then 0 and the result is the
    // distance to a.
    Vector2 pa{p.x - a.x, p.y - a.y}, ba{b.x - a.x, b.y - a.y};
    float t = std::clamp((pa.x * ba.x + pa.y * ba.y) / std::max(ba.x * ba.x + ba.y * ba.y, 1e-9f), 0.0f, 1.0f);
    float dx = pa.x - ba.x * t, dy = pa.y - ba.y * t;
    return std::sqrt(dx * dx + dy * dy);
}

// Coverage (0..1) of a stroke along the points.
float stroke(Vector2 p, std::initializer_list<Vector2> points, float width) {
    // The distance starts huge, so fewer than two points give no coverage. Taking the nearest
    // segment instead of adding coverages keeps joints from counting twice.
    float d = 1e9f;
    const Vector2* prev = nullptr;
    for (const Vector2& q : points) {
        if (prev) d = std::min(d, segment(p, *prev, q));
        prev = &q;
    }
    // The outline fades over 0.02 on either side of half the width: a 0.16 stroke is full up to
    // 0.06 from its centre line and gone at 0.10.
    return 1 - smooth(width * 0.5f - 0.02f, width * 0.5f + 0.02f, d);
}

float disc(Vector2 p, Vector2 c, float r) {
    float d = std::hypot(p.x - c.x, p.y - c.y);
    return 1 - smooth(r - 0.02f, r + 0.02f, d);
}

// The outline radius swings linearly with angle between inner and outer. Tips lie where the angle
// plus turn is a multiple of the sector, so 4 points with a turn of 45 degrees put the tips on the
// diagonals.
float star(Vector2 p, int points, float outer, float inner, float turn = 0) {
    float r = std::hypot(p.x, p.y);
    float a = std::atan2(p.y, p.x) + turn;
    float sector = 2 * Mathf::PI / points;
    // atan2 can be negative and fmod keeps the sign, so 100 whole sectors are added first. That
    // shifts the angle above zero without moving the pattern, as long as 100 sectors exceed half a
    // turn, which holds up to 200 points.
    float f = std::fabs(std::fmod(a + 100 * sector, sector) / sector * 2 - 1);  // 1 at a point, 0 between
    float edge = inner + (outer - inner) * f;
    return 1 - smooth(edge - 0.025f, edge + 0.025f, r);
}

// Takes half extents, not full sizes. Each axis fades on its own and the product is the coverage,
// so a point must be inside on both axes.
float box(Vector2 p, Vector2 c, Vector2 half) {
    float dx = std::fabs(p.x - c.x) - half.x, dy = std::fabs(p.y - c.y) - half.y;
    return (1 - smooth(-0.02f, 0.02f, dx)) * (1 - smooth(-0.02f, 0.02f, dy));
}

// Rounds the angle to the closest dot and tests that one alone, so the cost does not grow with the
// number of dots. Zero dots would divide by zero; callers check for it first.
float dottedRing(Vector2 p, float radius, int dots, float size) {
    float a = std::atan2(p.y, p.x);
    float step = 2 * Mathf::PI / dots;
    float nearest = std::round(a / step) * step;
    return disc(p, {std::cos(nearest) * radius, std::sin(nearest) * radius}, size);
}

// The recipe for one coin face, read by both coinColor and coinHeight. The mark gets a point in
// disc space, where the centre is 0 and the outline has radius 1, and returns coverage from 0 to
// 1.
struct CoinStyle {
    Color metal;
    Color enamel;  // alpha 0: the mark is bare metal
    std::function<float(Vector2)> mark;
    float dots = 0;  // dots in a ring around the mark
};

// Sorts without a case of their own fall through to the plain coin. The marks are stored and run
// after this function returns, so they may capture by value only, as the gold sorts do with sort.
CoinStyle styleOf(Sort sort) {
    const Color gold{1.0f, 0.78f, 0.3f, 1}, silver{0.85f, 0.87f, 0.92f, 1}, copper{0.9f, 0.52f, 0.32f, 1};
    switch (sort) {
        case Sort::Silver:
            return {silver, {0, 0, 0, 0}, [](Vector2 p) { return star(p, 4, 0.55f, 0.14f, Mathf::PI / 4); }, 12};
        case Sort::XP:
            return {silver, {0.2f, 0.55f, 1.0f, 1}, [](Vector2 p) { return star(p, 5, 0.6f, 0.25f, Mathf::PI / 10); }, 0};
        case Sort::MegaCoin:
            return {gold, {1.0f, 0.4f, 0.1f, 1},
                    [](Vector2 p) {
                        return stroke(p, {{-0.38f, -0.38f}, {-0.38f, 0.38f}, {0, -0.05f}, {0.38f, 0.38f}, {0.38f, -0.38f}},
                                      0.16f);
                    },
                    16};
        case Sort::MegaThrongle:
            return {silver, {0.62f, 0.25f, 0.95f, 1},
                    [](Vector2 p) {
                        return stroke(p, {{-0.45f, -0.3f}, {-0.45f, 0.35f}, {-0.22f, 0.02f}, {0, 0.42f}, {0.22f, 0.02f},
                                          {0.45f, 0.35f}, {0.45f, -0.3f}, {-0.45f, -0.3f}},
                                      0.12f);
                    },
                    0};
        case Sort::Shower:
            return {gold, {0.15f, 0.8f, 0.4f, 1},
                    [](Vector2 p) {
                        auto drop = [&](Vector2 c) {
                            return std::max(disc(p, c, 0.13f),
                                            stroke(p, {{c.x, c.y + 0.26f}, {c.x, c.y + 0.05f}}, 0.1f));
                        };
                        return std::max({drop({-0.3f, -0.2f}), drop({0.0f, -0.05f}), drop({0.3f, -0.2f})});
                    },
                    0};
        case Sort::Walls:
            return {silver, {0.9f, 0.18f, 0.22f, 1},
                    [](Vector2 p) {
                        float b = 0;
                        for (int row = 0; row < 3; ++row)
                            for (int col = -2; col <= 2; ++col) {
                                // Odd rows shift by half a brick. Row 0 has centres from -0.48 to
                                // 0.48, five bricks; row 1 runs from -0.36 to 0.60, and the limit
                                // of 0.5 drops the last, leaving four. Bricks are 0.2 wide at a
                                // pitch of 0.24, so 0.04 is left for the joint.
                                float x = col * 0.24f + (row % 2 ? 0.12f : 0.0f), y = -0.24f + row * 0.2f;
                                if (std::fabs(x) < 0.5f) b = std::max(b, box(p, {x, y}, {0.1f, 0.08f}));
                            }
                        return b;
                    },
                    0};
        case Sort::GoldShower:
        case Sort::GoldMegaThrongle: {
            float dots = sort == Sort::GoldShower ? 10.0f : 0.0f;
            return {copper, {1.0f, 0.85f, 0.2f, 1},
                    [sort](Vector2 p) {
                        float bar = box(p, {0, -0.05f}, {0.36f, 0.16f});
                        // The two gold sorts share the bar and differ by this small star above it
                        // and by the ring of dots.
                        if (sort == Sort::GoldMegaThrongle) bar = std::max(bar, star(p - Vector2{0, 0.3f}, 3, 0.2f, 0.08f, Mathf::PI / 2));
                        return bar;
                    },
                    dots};
        }
        case Sort::Mega:
            return {gold, {0.9f, 0.15f, 0.2f, 1},
                    [](Vector2 p) { return std::max(star(p, 8, 0.6f, 0.36f), 0.0f); }, 24};
        default:  // the plain coin: a raised one
            return {gold, {0, 0, 0, 0},
                    [](Vector2 p) {
                        return std::max(stroke(p, {{-0.16f, 0.3f}, {0.02f, 0.45f}, {0.02f, -0.42f}}, 0.16f),
                                        stroke(p, {{-0.2f, -0.42f}, {0.24f, -0.42f}}, 0.14f));
                    },
                    14};
    }
}

// Face height in disc space (radius 1): a raised border ring, a sunken field, the raised mark.
float coinHeight(const CoinStyle& style, float u, float v) {
    // Maps uv 0..1 to -1..1, so the face disc touches the edges of the square and only the corners
    // have r above 1. The rim patch stays clear of the disc: its innermost corner, uv 0.08, lies
    // at r = 1.19.
    Vector2 p{u * 2 - 1, v * 2 - 1};
    float r = std::hypot(p.x, p.y);
    if (r > 1.0f) {  // the milled rim
        // The height depends on u alone, so the ridges run straight across the coin's thickness.
        // The wave is 0 at both ends of a period, which lets neighbouring sides join without a
        // step.
        float m = std::fmod(u, kMillPeriod) / kMillPeriod;
        return 0.5f - 0.5f * std::cos(2 * Mathf::PI * m);
    }
    float ring = smooth(0.8f, 0.86f, r) * (1 - smooth(0.95f, 1.0f, r));
    float mark = style.mark(p);
    if (style.dots > 0) mark = std::max(mark, dottedRing(p, 0.7f, static_cast<int>(style.dots), 0.045f));
    // The rounded edge down to the rim, steeper towards the outside.
    float edge = std::clamp((r - 0.9f) / 0.09f, 0.0f, 1.0f);
    // The border at 0.9 stands higher than the mark at 0.6. The square makes the fall gentle at
    // first: at r = 0.945 edge is 0.5 and the height is 0.9 - 0.425 = 0.475, while at r = 1 it has
    // reached -1.7.
    return ring * 0.9f + mark * 0.6f - 1.7f * edge * edge;
}

Color coinColor(const CoinStyle& style, float u, float v) {
    Vector2 p{u * 2 - 1, v * 2 - 1};
    float r = std::hypot(p.x, p.y);
    // Brushed grain around the centre.
    float grain = TexturePainter::Fractal(std::atan2(p.y, p.x) * 40, r * 3, 3, 11);
    Color metal = scaled(style.metal, 0.86f + 0.2f * grain);
    // The corners hold the rim patch, so they get one flat tone without grain; the ridges come
    // from the height alone.
    if (r > 1.0f) return scaled(style.metal, 0.8f);
    float ring = smooth(0.8f, 0.86f, r) * (1 - smooth(0.95f, 1.0f, r));
    // The ring bounds must match those in coinHeight, or the bright border would slide off the
    // raised one.
    Color c = mix(scaled(metal, 0.82f), scaled(metal, 1.08f), ring);
    float mark = style.mark(p);
    // The enamel's alpha only switches between enamel and bare metal; it does not set the strength
    // of the mix.
    if (style.enamel.a > 0)
        c = mix(c, scaled(style.enamel, 0.9f + 0.2f * grain), mark);
    else
        c = mix(c, scaled(metal, 1.12f), mark);
    if (style.dots > 0) c = mix(c, scaled(metal, 1.12f), dottedRing(p, 0.7f, static_cast<int>(style.dots), 0.045f));
    c.a = 1;
    return c;
}

// Returns the slot itself, null on first use, and the caller fills it through the reference. Map
// references survive later insertions, so the slot stays valid while the value is being built.
template <class T, class Key>
std::shared_ptr<T>& cached(std::map<Key, std::shared_ptr<T>>& cache, const Key& key) {
    return cache[key];
}

std::shared_ptr<Material> metal(const std::string& name, float metallic, float gloss, float rim = 0.15f) {
    auto m = std::make_shared<Material>();
    m->SetName(name);
    m->SetFloat(Material::kMetallic, metallic);
    m->SetFloat(Material::kGlossiness, gloss);
    m->SetFloat(Material::kRim, rim);
    return m;
}

}  // namespace

// Sizes are matched exactly, so slightly different floats get separate meshes. The radius must not
// be zero, since the face uvs divide by it. A coin comes to 98 vertices and 64 triangles.
std::shared_ptr<Mesh> CoinMesh(float radius, float thickness) {
    static std::map<std::pair<float, float>, std::shared_ptr<Mesh>> cache;
    auto& mesh = cached(cache, std::make_pair(radius, thickness));
    if (mesh) return mesh;
    std::vector<MeshVertex> v;
    std::vector<uint32_t> idx;
    const float hy = thickness * 0.5f;
    auto ring = [](int i) {
        // The modulo makes corner 16 the very same point as corner 0, so the rim closes without a
        // gap.
        float a = 2 * Mathf::PI * static_cast<float>(i % kCoinSides) / kCoinSides;
        return Vector3{std::cos(a), 0, std::sin(a)};
    };
    // Face uvs put the disc of radius `radius` on the uv square; the bottom is seen mirrored.
    auto faceUv = [&](Vector3 p, float sign) {
        return Vector2{0.5f + 0.5f * p.x / radius * sign, 0.5f + 0.5f * p.z / radius};
    };
    // Faces and rim add their own vertices at the same positions because their normals and uvs
    // differ; sharing them would smear the shading over the edge.
    auto add = [&](Vector3 p, Vector3 n, Vector2 uv) {
        v.push_back({p, n, uv});
        return static_cast<uint32_t>(v.size() - 1);
    };
    // Triangles wound clockwise seen from outside.
    auto tri = [&](uint32_t a, uint32_t b, uint32_t c, Vector3 outward) {
        Vector3 pa = v[a].position, pb = v[b].position, pc = v[c].position;
        // Callers may pass corners in any order: if the triangle's normal points away from
        // outward, two of them are swapped. The vertices must already be in v, as their positions
        // are read here.
        if (Vector3::Dot(Vector3::Cross(pb - pa, pc - pa), outward) < 0) std::swap(b, c);
        idx.insert(idx.end(), {a, b, c});
    };
    // Each face a fan around its centre (no slivers).
    for (float sign : {1.0f, -1.0f}) {
        Vector3 up{0, sign, 0};
        uint32_t centre = add({0, hy * sign, 0}, up, {0.5f, 0.5f});
        uint32_t first = static_cast<uint32_t>(v.size());
        for (int i = 0; i < kCoinSides; ++i) {
            Vector3 p = ring(i) * radius + up * hy;
            add(p, up, faceUv(p, sign));
        }
        for (int i = 0; i < kCoinSides; ++i) tri(centre, first + i, first + (i + 1) % kCoinSides, up);
    }
    // The rim: each side shows the milled corner patch.
    for (int i = 0; i < kCoinSides; ++i) {
        // Normals point straight out at each corner, so light runs smoothly around the rim
        // although its sides are flat.
        Vector3 n0 = ring(i), n1 = ring(i + 1);
        uint32_t a = add(n0 * radius + Vector3{0, -hy, 0}, n0, {0, 0});
        uint32_t b = add(n1 * radius + Vector3{0, -hy, 0}, n1, {kRimPatch, 0});
        uint32_t c = add(n1 * radius + Vector3{0, hy, 0}, n1, {kRimPatch, kRimPatch});
        uint32_t d = add(n0 * radius + Vector3{0, hy, 0}, n0, {0, kRimPatch});
        Vector3 outward = (n0 + n1) * 0.5f;
        tri(a, b, c, outward);
        tri(a, c, d, outward);
    }
    mesh = std::make_shared<Mesh>("Coin");
    mesh->SetGeometry(std::move(v), std::move(idx));
    return mesh;
}

std::shared_ptr<Material> CoinMaterial(Sort sort) {
    static std::map<Sort, std::shared_ptr<Material>> cache;
    auto& m = cached(cache, sort);
    if (m) return m;
    CoinStyle style = styleOf(sort);
    // The enum value indexes the name table directly, so the names must stay in the order of the
    // enum. The name also labels the two textures.
    std::string name = "Coin" + std::string(EnumNames<Sort>::Names[static_cast<size_t>(sort)]);
    m = metal(name, 0.9f, 0.72f, 0.12f);
    // Both painters borrow the local style by reference, so it has to outlive them.
    m->SetMainTexture(TexturePainter::Paint(name, kCoinTexels, kCoinTexels,
                                            [&](float u, float v) { return coinColor(style, u, v); }));
    m->SetTexture(Material::kBumpMap, TexturePainter::Normals(name + " normals", kCoinTexels, kCoinTexels,
                                                              [&](float u, float v) { return coinHeight(style, u, v); },
                                                              0.012f));
    return m;
}

std::shared_ptr<Mesh> BarMesh(Vector3 size) {
    static std::map<std::tuple<float, float, float>, std::shared_ptr<Mesh>> cache;
    auto& mesh = cached(cache, std::make_tuple(size.x, size.y, size.z));
    if (mesh) return mesh;
    // A box with every corner cut: the hull of three points per corner, the top a bit narrower
    // than the base like a cast ingot.
    Vector3 h = size * 0.5f;
    // The cut is 35% of the smallest half extent, so it can't eat through a thin bar. For size 2 x
    // 1 x 1 the half extents are 1, 0.5, 0.5 and the cut is 0.175.
    float b = std::min({h.x, h.y, h.z}) * 0.35f;
    std::vector<Vector3> points;
    for (int k = 0; k < 8; ++k) {
        // The bits of k choose the corner's signs. For that same bar k = 7 is the corner (0.85,
        // 0.5, 0.425) after the taper, and its first point moves in along x to 0.675.
        float sx = k & 1 ? 1.0f : -1.0f, sy = k & 2 ? 1.0f : -1.0f, sz = k & 4 ? 1.0f : -1.0f;
        float taper = sy > 0 ? 0.85f : 1.0f;
        Vector3 c{sx * h.x * taper, sy * h.y, sz * h.z * taper};
        points.push_back(c - Vector3{sx * b, 0, 0});
        points.push_back(c - Vector3{0, sy * b, 0});
        points.push_back(c - Vector3{0, 0, sz * b});
    }
    mesh = Mesh::Convex(points);
    // A plain box of the same size stands in when no hull comes back, so the slot is not left
    // null.
    if (!mesh) mesh = Mesh::Box(size);
    return mesh;
}

std::shared_ptr<Material> GoldBarMaterial() {
    static std::shared_ptr<Material> m;
    if (m) return m;
    m = metal("GoldBar", 1.0f, 0.8f, 0.2f);
    const Color gold{1.0f, 0.8f, 0.25f, 1};
    // The hull's planar uvs span the bar: a stamped frame and lines on top.
    auto height = [](float u, float v) {
        // The larger box minus the smaller leaves a frame 0.06 wide. The lines below it get
        // shorter with i, with half widths of 0.18, 0.14 and 0.10.
        float frame = box({u, v}, {0.5f, 0.5f}, {0.36f, 0.33f}) - box({u, v}, {0.5f, 0.5f}, {0.3f, 0.27f});
        float lines = 0;
        for (int i = 0; i < 3; ++i) lines = std::max(lines, box({u, v}, {0.5f, 0.4f + i * 0.1f}, {0.18f - i * 0.04f, 0.018f}));
        return std::max(frame, 0.0f) * 0.8f + lines * 0.6f;
    };
    m->SetMainTexture(TexturePainter::Paint("GoldBar", 128, 128, [=](float u, float v) {
        float grain = TexturePainter::Fractal(u * 30, v * 4, 3, 5);
        return scaled(gold, 0.85f + 0.2f * grain + 0.1f * height(u, v));
    }));
    m->SetTexture(Material::kBumpMap, TexturePainter::Normals("GoldBar normals", 128, 128, height, 0.01f));
    return m;
}

std::shared_ptr<Material> SecretBoxMaterial() {
    static std::shared_ptr<Material> m;
    if (m) return m;
    m = metal("SecretBox", 0.25f, 0.55f, 0.3f);
    m->SetColor(Color::white());
    m->SetColor(Material::kRimColor, {0.8f, 0.5f, 1.0f, 1});
    // Each face: purple paper, a gold ribbon cross and a question mark in a gold circle.
    auto ribbon = [](float u, float v) {
        // The half length of 0.6 reaches past the face's edge at 0.5, so the ribbon doesn't fade
        // out before the box's edges.
        return std::max(box({u, v}, {0.5f, 0.5f}, {0.08f, 0.6f}), box({u, v}, {0.5f, 0.5f}, {0.6f, 0.08f}));
    };
    auto question = [](float u, float v) {
        Vector2 p{(u - 0.5f) * 2, (v - 0.5f) * 2};
        float r = std::hypot(p.x, p.y - 0.18f);
        float a = std::atan2(p.y - 0.18f, p.x);
        // The hook is a circle with a gap between -2.6 and -1.4 radians, at its lower left. Its
        // lowest point is 0.18 - 0.22 = -0.04, just where the stem begins.
        float arc = (1 - smooth(0.04f, 0.08f, std::fabs(r - 0.22f))) * (a > -1.4f || a < -2.6f ? 1.0f : 0.0f);
        float stem = stroke(p, {{0.0f, -0.04f}, {0.0f, -0.16f}}, 0.12f);
        return std::max({arc, stem, disc(p, {0, -0.36f}, 0.07f)});
    };
    auto badge = [](float u, float v) { return disc({u, v}, {0.5f, 0.5f}, 0.26f); };
    m->SetMainTexture(TexturePainter::Paint("SecretBox", 128, 128, [=](float u, float v) {
        float paper = TexturePainter::Fractal(u * 12, v * 12, 3, 7);
        Color c = scaled(Color{0.42f, 0.2f, 0.62f, 1}, 0.8f + 0.3f * paper);
        // Layers go from back to front, so the badge must come after the ribbon to cover its
        // crossing. The question mark is multiplied by the badge to keep it inside the circle.
        c = mix(c, Color{1.0f, 0.78f, 0.25f, 1}, ribbon(u, v));
        c = mix(c, Color{1.0f, 0.85f, 0.35f, 1}, badge(u, v));
        c = mix(c, Color{0.3f, 0.1f, 0.45f, 1}, question(u, v) * badge(u, v));
        return c;
    }));
    m->SetTexture(Material::kBumpMap,
                  TexturePainter::Normals("SecretBox normals", 128, 128,
                                          [=](float u, float v) { return ribbon(u, v) * 0.5f + badge(u, v) * 0.4f; },
                                          0.01f));
    return m;
}

std::shared_ptr<Material> PrizeMaterial(Color color) {
    static std::map<std::tuple<float, float, float>, std::shared_ptr<Material>> cache;
    // Alpha is left out of the key because the material is always made opaque; colours that differ
    // only in alpha share one.
    auto& m = cached(cache, std::make_tuple(color.r, color.g, color.b));
    if (m) return m;
    m = metal("Prize", 0.0f, 0.75f, 0.35f);
    m->SetColor({color.r, color.g, color.b, 1});
    m->SetColor(Material::kRimColor, mix(color, Color::white(), 0.6f));
    return m;
}

std::shared_ptr<Material> Glow(Color color) {
    static std::map<std::tuple<float, float, float, float>, std::shared_ptr<Material>> cache;
    // Here alpha is part of the key, since the colour is set with it.
    auto& m = cached(cache, std::make_tuple(color.r, color.g, color.b, color.a));
    if (m) return m;
    m = std::make_shared<Material>("Unlit/Additive");
    m->SetName("Glow");
    m->SetColor(color);
    m->SetMainTexture(TexturePainter::Glow());
    return m;
}

// Does nothing without a renderer and a mesh, as the size comes from the current mesh. Categories
// not listed keep their look, and sort matters for coins only.
void Dress(GameObject& object, const std::string& category, Sort sort) {
    auto* renderer = object.GetComponent<MeshRenderer>();
    if (!renderer || !renderer->GetMesh()) return;
    Vector3 size = renderer->GetMesh()->LocalBounds().size();
    using Tollgrove::Entity::Category;
    if (category == Category::Coin) {
        // Only the x extent sets the radius, so the old mesh is taken to be round. With 16 sides
        // there are corners on the x axis, so the new coin is just as wide.
        renderer->SetMesh(CoinMesh(size.x * 0.5f, size.y));
        renderer->SetSharedMaterial(CoinMaterial(sort));
    } else if (category == Category::Gold) {
        renderer->SetMesh(BarMesh(size));
        renderer->SetSharedMaterial(GoldBarMaterial());
    } else if (category == Category::SecretBox) {
        renderer->SetSharedMaterial(SecretBoxMaterial());
    }
}

}  // namespace TableLooks
