/*
 * Dresses the table and builds the cabinet around it from painted pictures. Functions such as
 * bedMaterial paint a texture from a function of u and v and wrap it through surface; Build hands
 * the results to existing objects by name and then adds new parts under one Cabinet object. The
 * table's parts and the PusherEffect object must exist before Build runs, as a name that is not
 * found is skipped silently. Two small behaviours then recolour shared materials each frame to
 * animate the bulbs and the glow.
 */
#include "game_core/table/RoomBackdrop.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/TexturePainter.h"

using namespace engine;

namespace {

float smooth(float edge0, float edge1, float x) { return TexturePainter::Smooth(edge0, edge1, x); }
Color mix(Color a, Color b, float t) { return TexturePainter::Mix(a, b, t); }
Color scaled(Color c, float k) { return TexturePainter::Scaled(c, k); }

// floor rather than a cast keeps negative input in 0..1: -0.25 gives 0.75. The bed's lattice needs
// this, as u * 1.65 - v can go below 0.
float fract(float x) { return x - std::floor(x); }
// 1 near the lines of a grid of `cells` across 0..1, `width` a fraction of a cell.
float lines(float x, float cells, float width) {
    // The nearer cell edge decides, so lines also fall on 0 and 1. With width 0.05 the line is
    // full within 0.025 of a cell and gone at 0.065.
    float f = fract(x * cells);
    return 1 - smooth(width * 0.5f, width * 0.5f + 0.04f, std::min(f, 1 - f));
}

std::shared_ptr<Material> surface(const std::string& name, std::shared_ptr<Texture> picture, float metallic, float gloss,
                                  Vector2 tiling = {1, 1}, const char* shader = "Lit") {
    auto m = std::make_shared<Material>(shader);
    m->SetName(name);
    m->SetMainTexture(std::move(picture));
    m->SetMainTextureScale(tiling);
    m->SetFloat(Material::kMetallic, metallic);
    m->SetFloat(Material::kGlossiness, gloss);
    return m;
}

const Color kGold{1.0f, 0.78f, 0.3f, 1};
const Color kLacquer{0.55f, 0.06f, 0.1f, 1};

// The bed seen from above: u runs from the front edge back, v across. Deep blue lacquer under a
// gold lattice, lane arrows pointing at the front edge, a checker band along it.
std::shared_ptr<Material> bedMaterial() {
    auto picture = TexturePainter::Paint("Bed", 512, 512, [](float u, float v) {
        float grain = TexturePainter::Fractal(u * 24, v * 16, 4, 3);
        Color c = mix(Color{0.04f, 0.16f, 0.3f, 1}, Color{0.08f, 0.3f, 0.45f, 1}, grain * 0.8f + 0.2f * (1 - u));
        // Sum and difference lean opposite ways and cross into diamonds; max keeps crossings no
        // brighter than the lines.
        float diag = std::max(lines(u * 1.65f + v, 6, 0.05f), lines(u * 1.65f - v, 6, 0.05f));
        c = mix(c, scaled(kGold, 0.8f), diag * 0.55f);
        // Three lanes of arrows.
        for (int lane = 0; lane < 3; ++lane) {
            float cv = 0.2f + lane * 0.3f, dv = std::fabs(v - cv);
            float f = fract(u * 5 + 0.3f);
            // The stroke's centre is f = 0.4 + 1.6 * dv: 0.4 mid-lane and about 0.54 at the lane's
            // edge, 0.09 out. As u grows away from the front, the arms trail back and the tip
            // points forward. The last smooth below fades the arrows out before the checker band.
            float arrow = (1 - smooth(0.0f, 0.02f, std::fabs(f - 0.4f - dv * 1.6f) - 0.05f)) * (dv < 0.09f ? 1.0f : 0.0f);
            c = mix(c, Color{1.0f, 0.85f, 0.35f, 1}, arrow * 0.85f * smooth(0.1f, 0.25f, u));
        }
        if (u < 0.06f) {
            // 30 columns and three rows, since u * 30 / 0.06 * 0.1 is u * 50 and runs from 0 to
            // just under 3. At u 0.03 and v 0.11 the cells are 1 and 3, an even sum, so light.
            bool check = (static_cast<int>(v * 30) + static_cast<int>(u * 30 / 0.06f * 0.1f)) % 2 == 0;
            c = mix(c, check ? Color{0.95f, 0.9f, 0.8f, 1} : Color{0.1f, 0.08f, 0.12f, 1}, 0.85f);
        }
        return c;
    });
    return surface("Bed", picture, 0.0f, 0.0f);
}

// Brushed steel with grooves, a yellow band along the front.
std::shared_ptr<Material> pusherMaterial() {
    auto picture = TexturePainter::Paint("Pusher", 256, 256, [](float u, float v) {
        // Noise 30 times finer across v than along u stretches into streaks, the brushed look.
        float brushed = TexturePainter::Fractal(u * 3, v * 90, 3, 9, 3);
        Color c = scaled(Color{0.72f, 0.75f, 0.8f, 1}, 0.75f + 0.3f * brushed);
        c = mix(c, scaled(c, 0.55f), lines(u, 12, 0.08f));
        float band = smooth(0.0f, 0.02f, u - 0.04f) * (1 - smooth(0.0f, 0.02f, u - 0.14f));
        float stripe = fract((u + v) * 10) < 0.5f ? 1.0f : 0.0f;
        c = mix(c, mix(Color{1.0f, 0.8f, 0.1f, 1}, Color{0.1f, 0.1f, 0.12f, 1}, stripe), band);
        return c;
    });
    return surface("Pusher", picture, 0.85f, 0.65f);
}

// Red lacquer with gold pinstripes near both long edges.
std::shared_ptr<Material> lacquerMaterial(const std::string& name, Color base) {
    auto picture = TexturePainter::Paint(name, 128, 256, [base](float u, float v) {
        float grain = TexturePainter::Fractal(u * 8, v * 30, 3, 21);
        Color c = scaled(base, 0.75f + 0.35f * grain);
        // Lines centred at u 0.12 and 0.88, solid to 0.01 either side and gone at 0.03.
        float pin = std::max(1 - smooth(0.01f, 0.03f, std::fabs(u - 0.12f)), 1 - smooth(0.01f, 0.03f, std::fabs(u - 0.88f)));
        return mix(c, kGold, pin);
    });
    auto m = surface(name, picture, 0.3f, 0.75f);
    m->SetFloat(Material::kRim, 0.15f);
    m->SetColor(Material::kRimColor, {1.0f, 0.6f, 0.5f, 1});
    return m;
}

// The marquee: rays from below, a gold frame, a star of stars.
std::shared_ptr<Texture> marqueePicture(const std::string& name, Color top, Color bottom) {
    return TexturePainter::Paint(name, 256, 256, [top, bottom](float u, float v) {
        // The rays' centre lies at v -0.1, under the picture, so dy stays positive and the angle
        // has no jump inside it.
        float dx = u - 0.5f, dy = v + 0.1f;
        float angle = std::atan2(dy, dx), r = std::hypot(dx, dy);
        float ray = 0.5f + 0.5f * std::cos(angle * 24);
        Color c = mix(bottom, top, v);
        c = mix(c, scaled(c, 1.6f), ray * 0.35f * smooth(0.1f, 0.6f, r));
        // Starts 0.05 from each border and is solid in the outer 0.035. It is mixed in last to
        // cover rays and sparkles.
        float frame = std::max({smooth(0.9f, 0.93f, std::fabs(u - 0.5f) * 2), smooth(0.9f, 0.93f, std::fabs(v - 0.5f) * 2)});
        float sparkle = TexturePainter::Noise(u * 40, v * 40, 5);
        c = mix(c, Color{1, 0.95f, 0.8f, 1}, smooth(0.88f, 0.95f, sparkle) * 0.8f);
        return mix(c, kGold, frame);
    });
}

// Chrome strip with chevrons pointing down, tiled along the front edge.
std::shared_ptr<Material> trimMaterial() {
    auto picture = TexturePainter::Paint("Trim", 64, 64, [](float u, float v) {
        // The distance from the middle column shifts the phase, which bends each stripe into a V;
        // two fit in a tile.
        float chevron = fract(v * 2 + std::fabs(u - 0.5f) * 2);
        Color c = chevron < 0.5f ? Color{1.0f, 0.82f, 0.3f, 1} : Color{0.85f, 0.2f, 0.15f, 1};
        return mix(c, Color{0.95f, 0.95f, 1.0f, 1}, smooth(0.8f, 0.9f, std::fabs(v - 0.5f) * 2));
    });
    return surface("Trim", picture, 0.8f, 0.8f, {12, 1});
}

// The room: a dim wall of panels behind the machine and a patterned carpet below it.
std::shared_ptr<Material> roomWallMaterial() {
    auto picture = TexturePainter::Paint("RoomWall", 256, 256, [](float u, float v) {
        float n = TexturePainter::Fractal(u * 10, v * 10, 4, 31, 10);
        Color c = mix(Color{0.12f, 0.05f, 0.16f, 1}, Color{0.3f, 0.12f, 0.3f, 1}, n * 0.7f + v * 0.3f);
        float panel = std::max(lines(u, 4, 0.04f), lines(v, 3, 0.04f));
        return mix(c, Color{0.5f, 0.35f, 0.2f, 1}, panel * 0.7f);
    });
    return surface("RoomWall", picture, 0, 0, {3, 2}, "Unlit");
}

std::shared_ptr<Material> carpetMaterial() {
    auto picture = TexturePainter::Paint("Carpet", 256, 256, [](float u, float v) {
        float n = TexturePainter::Fractal(u * 16, v * 16, 4, 41, 16);
        Color c = mix(Color{0.08f, 0.04f, 0.12f, 1}, Color{0.22f, 0.08f, 0.2f, 1}, n);
        float ring = std::fabs(std::hypot(fract(u * 4) - 0.5f, fract(v * 4) - 0.5f) - 0.3f);
        return mix(c, Color{0.8f, 0.55f, 0.15f, 1}, (1 - smooth(0.02f, 0.04f, ring)) * 0.7f);
    });
    return surface("Carpet", picture, 0, 0, {6, 6}, "Unlit");
}

void dress(const char* name, const std::shared_ptr<Material>& material) {
    // Each renderer with the name shares the one material, so a later colour change shows on them
    // all.
    for (GameObject* g : Engine::AllObjects())
        if (g->Name() == name)
            if (auto* r = g->GetComponent<MeshRenderer>()) r->SetSharedMaterial(material);
}

// center is a world position despite the parent. size matters just for the default box; bulbs pass
// a mesh and leave it empty.
GameObject* part(const std::string& name, Transform* parent, Vector3 center, Vector3 size,
                 const std::shared_ptr<Material>& material, const std::shared_ptr<Mesh>& mesh = nullptr) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform()->SetPosition(center);
    auto* r = g->AddComponent<MeshRenderer>(mesh ? mesh : Mesh::Box(size), material);
    r->SetCastShadows(false);
    return g;
}

// Bulbs in three colours that take turns to light up, running along the rows.
class MarqueeLights : public Behaviour {
public:
    std::vector<std::shared_ptr<Material>> bulbs;

    void Update() override {
        float t = static_cast<float>(Time::UnscaledTime());
        static const Color colours[3] = {{1.0f, 0.85f, 0.4f, 1}, {1.0f, 0.35f, 0.3f, 1}, {0.45f, 0.8f, 1.0f, 1}};
        for (size_t i = 0; i < bulbs.size(); ++i) {
            // Neighbours lag by 2.1 radians, about a third of a turn, so light appears to run
            // along the row. Six materials add up to 12.6, close to two full turns, so the step
            // from the last back to the first fits as well.
            float on = 0.5f + 0.5f * std::cos((t * 4.0f - static_cast<float>(i) * 2.1f));
            Color c = colours[i % 3];
            bulbs[i]->SetColor(scaled(c, 0.35f + 0.2f * on));
            bulbs[i]->SetColor(Material::kEmissionColor, scaled(c, 0.25f + 0.75f * on));
        }
    }
};

// Breathes a glow's brightness while it shows.
class GlowPulse : public Behaviour {
public:
    std::shared_ptr<Material> material;
    Color color;

    void Update() override {
        float t = static_cast<float>(Time::UnscaledTime());
        // Swings between 0.3 and 1.0 of the colour, about every 0.7 s.
        material->SetColor(scaled(color, 0.65f + 0.35f * std::sin(t * 9.0f)));
    }
};

// The mega strokes' glow: a golden band along the pusher's face, shown while the pusher's effect
// plays (the effect switches its object on and off).
void pusherGlow() {
    for (GameObject* g : Engine::AllObjects()) {
        if (g->Name() != "PusherEffect") continue;
        GameObject* band = GameObject::Create("Glow", g->transform());
        band->transform()->SetLocalPosition({0, 0.1f, -1.56f});
        auto material = std::make_shared<Material>("Unlit/Additive");
        material->SetName("PusherGlow");
        material->SetMainTexture(TexturePainter::Glow());
        auto* r = band->AddComponent<MeshRenderer>(Mesh::Quad(6.8f, 1.4f), material);
        r->SetCastShadows(false);
        auto* pulse = band->AddComponent<GlowPulse>();
        // Must be set before the first Update, which uses the material unchecked.
        pulse->material = material;
        pulse->color = {1.0f, 0.75f, 0.25f, 1};
    }
}

void bulbRow(Transform* parent, const std::vector<std::shared_ptr<Material>>& materials, const std::shared_ptr<Mesh>& mesh,
             Vector3 from, Vector3 to, int count, int& index) {
    for (int i = 0; i < count; ++i) {
        // Both ends get a bulb: 14 from x -4.2 to 4.2 stand 8.4 / 13, about 0.65, apart. A single
        // bulb sits at from, avoiding a division by zero.
        float t = count > 1 ? static_cast<float>(i) / (count - 1) : 0;
        // index carries on from row to row, so the pattern does not restart.
        part("Bulb", parent, Vector3::LerpUnclamped(from, to, t), {}, materials[index++ % materials.size()], mesh);
    }
}

}  // namespace

// Call it once per room: a second call would add another Cabinet and another glow.
void RoomBackdrop::Build() {
    // The table's own parts.
    dress("Table", bedMaterial());
    dress("Pusher", pusherMaterial());
    auto lacquer = lacquerMaterial("Lacquer", kLacquer);
    dress("WallLeft", lacquer);
    dress("WallRight", lacquer);
    // A material of its own, since the emission set next would otherwise also light the walls and
    // pillars that share the lacquer.
    auto rising = lacquerMaterial("RisingWall", {0.9f, 0.2f, 0.25f, 1});
    rising->SetColor(Material::kEmissionColor, {0.25f, 0.02f, 0.04f, 1});
    dress("RiseLeft", rising);
    dress("RiseRight", rising);
    auto scraper = surface("Scraper", marqueePicture("Scraper", {0.55f, 0.1f, 0.45f, 1}, {0.2f, 0.03f, 0.25f, 1}), 0.2f, 0.5f);
    scraper->SetColor(Material::kEmissionColor, {0.08f, 0.02f, 0.06f, 1});
    dress("Scraper", scraper);

    pusherGlow();

    GameObject* root = GameObject::Create("Cabinet");
    Transform* t = root->transform();
    // Front of the machine: the trim on the edge, the chute coins fall into, the front panel.
    part("FrontTrim", t, {0, -0.25f, -6.93f}, {6.2f, 0.5f, 0.06f}, trimMaterial());
    auto dark = surface("Chute", TexturePainter::Paint("Chute", 64, 64, [](float u, float v) {
                            return scaled(Color{0.16f, 0.15f, 0.2f, 1}, 0.7f + 0.5f * TexturePainter::Fractal(u * 8, v * 8, 3, 51));
                        }), 0.6f, 0.4f, {4, 2});
    // The tray under the edge coins drop through: a perforated plate.
    auto tray = surface("Tray", TexturePainter::Paint("Tray", 128, 128, [](float u, float v) {
                            // Distance to the middle of one of 8 by 8 cells: a dark hole up to
                            // 0.22, plate from 0.28.
                            float hole = std::hypot(fract(u * 8) - 0.5f, fract(v * 8) - 0.5f);
                            Color plate = scaled(Color{0.55f, 0.5f, 0.52f, 1}, 0.75f + 0.4f * TexturePainter::Fractal(u * 6, v * 6, 3, 61));
                            return mix(plate, Color{0.05f, 0.04f, 0.06f, 1}, 1 - smooth(0.22f, 0.28f, hole));
                        }), 0.7f, 0.5f, {6, 2});
    part("Tray", t, {0, -1.4f, -8.4f}, {8.4f, 0.2f, 3.0f}, tray);
    auto front = surface("FrontPanel", marqueePicture("FrontPanel", {0.7f, 0.08f, 0.12f, 1}, {0.3f, 0.02f, 0.06f, 1}), 0, 0,
                         {1, 1}, "Unlit");
    part("FrontPanel", t, {0, -3.2f, -9.6f}, {8.9f, 4.8f, 0.3f}, front);
    // Pillars on both sides, their inner faces clear of coins going over the open corners.
    for (float side : {-1.0f, 1.0f}) {
        // Centred at 4.05 and 0.9 wide, a pillar has its inner face at x 3.6, where the side
        // chute's outer edge (3.4 + 0.2) meets it.
        part(side < 0 ? "PillarLeft" : "PillarRight", t, {side * 4.05f, -1.6f, -3.1f}, {0.9f, 6.6f, 13.4f}, lacquer);
        part(side < 0 ? "SideChuteLeft" : "SideChuteRight", t, {side * 3.4f, -1.3f, -2.0f}, {0.4f, 0.2f, 10.0f}, dark);
    }
    // The marquee behind the scraper.
    auto marquee =
        surface("Marquee", marqueePicture("Marquee", {0.95f, 0.3f, 0.55f, 1}, {0.25f, 0.05f, 0.4f, 1}), 0, 0, {1, 1}, "Unlit");
    part("Marquee", t, {0, 4.4f, 3.4f}, {9.0f, 7.6f, 0.4f}, marquee);
    // The room.
    part("RoomWall", t, {0, 6, 16}, {60, 30, 1}, roomWallMaterial());
    part("Floor", t, {0, -6, 0}, {60, 1, 60}, carpetMaterial());

    // Bulbs along the pillars' tops, the front panel and the marquee's border.
    std::vector<std::shared_ptr<Material>> bulbs;
    // Six shared materials, two for each colour, serve all 84 bulbs, so Update recolours six and
    // not 84.
    for (int i = 0; i < 6; ++i) {
        auto m = std::make_shared<Material>("Unlit");
        m->SetName("Bulb" + std::to_string(i));
        bulbs.push_back(m);
    }
    auto bulb = Mesh::Sphere(0.11f, 8, 5);
    int index = 0;
    // The pillars' tops are at -1.6 + 3.3 = 1.7, so the bulbs' centres sit just above.
    for (float side : {-1.0f, 1.0f}) bulbRow(t, bulbs, bulb, {side * 4.05f, 1.75f, -9.6f}, {side * 4.05f, 1.75f, 3.3f}, 18, index);
    bulbRow(t, bulbs, bulb, {-4.2f, -0.95f, -9.8f}, {4.2f, -0.95f, -9.8f}, 14, index);
    bulbRow(t, bulbs, bulb, {-4.3f, 8.0f, 3.15f}, {4.3f, 8.0f, 3.15f}, 14, index);
    // Ends at 7.6, short of the top row at 8.0, so no corner bulb is doubled.
    for (float side : {-1.0f, 1.0f}) bulbRow(t, bulbs, bulb, {side * 4.3f, 1.0f, 3.15f}, {side * 4.3f, 7.6f, 3.15f}, 10, index);
    root->AddComponent<MarqueeLights>()->bulbs = bulbs;

    // The marquee's warm glow: in the ambient light, which costs no more per pixel.
    RenderSettings::SetAmbientLight({0.42f, 0.36f, 0.36f, 1});
}
