#include "game_core/table/TableContent.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "game_core/catalog/Category.h"
#include "game_core/flow/GameContext.h"
#include "game_core/economy/GameEventHandler.h"
#include "game_core/flow/GameFlow.h"
#include "game_core/player/Player.h"
#include "game_core/catalog/Present.h"
#include "game_core/table/prizes/AdjusterPrize.h"
#include "game_core/table/coins/BonusWheelCoin.h"
#include "game_core/table/coins/CoinGift.h"
#include "game_core/table/coins/CoinGold.h"
#include "game_core/table/coins/CoinMutation.h"
#include "game_core/table/coins/CoinReplacement.h"
#include "game_core/table/coins/CoinGoldMega.h"
#include "game_core/table/coins/CoinLimiterManager.h"
#include "game_core/table/coins/CoinMegaCoin.h"
#include "game_core/table/coins/CoinMegaThrongle.h"
#include "game_core/table/coins/CoinShower.h"
#include "game_core/table/coins/CoinSilver.h"
#include "game_core/table/CoinSlotView.h"
#include "game_core/table/CoinWalls.h"
#include "game_core/table/coins/CoinXp.h"
#include "game_core/table/CoinZone.h"
#include "game_core/table/Collector.h"
#include "game_core/table/CollectorOutside.h"
#include "game_core/table/EdgeSurface.h"
#include "game_core/table/prizes/GoldBar.h"
#include "game_core/table/coins/MegaThrongleEffect.h"
#include "game_core/table/NextInTimer.h"
#include "game_core/table/PourArea.h"
#include "game_core/table/prizes/Prize.h"
#include "game_core/table/prizes/PrizeSpawn.h"
#include "game_core/table/prizes/PuzzlePiece.h"
#include "game_core/table/RotationModifier.h"
#include "game_core/table/prizes/SpawnerPrize.h"
#include "game_core/table/PusherAnimationMover.h"
#include "game_core/table/PusherEffect.h"
#include "game_core/table/PusherMover.h"
#include "game_core/table/PusherSurface.h"
#include "game_core/table/ParticleSystemReparent.h"
#include "game_core/table/prizes/PrizeSpawnerWatcher.h"
#include "game_core/table/RoomBackdrop.h"
#include "game_core/table/prizes/SecretBox.h"
#include "game_core/table/shake/ShakeCamera.h"
#include "game_core/table/shake/TableShake.h"
#include "game_core/table/Spawner.h"
#include "game_core/table/SpawnerAreas.h"
#include "game_core/table/TableLooks.h"
#include "game_core/table/TapZone.h"
#include "game_core/table/Walls.h"
#include "game_core/Const.h"
#include "framework/EnumNames.h"
#include "game_core/features/FeaturesController.h"
#include "game_core/features/LevelWatcher.h"
#include "game_core/table/coins/ReplaceCoinWatcher.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/bundles/ContentBuilders.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/anim/ParticleSystemRenderer.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/RunReport.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Templates.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CylinderCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/pool/PoolManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITexture.h"
#include "popups/layout/SetRenderQueue.h"

using namespace engine;
using Tollgrove::Enums::Sort;
namespace Entity = Tollgrove::Entity;

namespace {

// Table geometry, world units: the playing field's top at y 0 from the front edge back under
// the pusher; the collector lies beyond the front edge.
constexpr float kFrontEdge = -6.9f;
constexpr float kRearEdge = 3.0f;
constexpr float kHalfWidth = 3.0f;
constexpr float kSlab = 0.5f;
constexpr float kCoinRadius = 0.35f;
constexpr float kCoinThickness = 0.1f;
constexpr const char* kMegaTrail = "MegaTrail";  // the gold mega coin's falling glow
// The side walls cover the rear part; the rising walls the rest, up to the front edge.
constexpr float kSideWallFront = -4.6f;
constexpr float kRiseLength = kSideWallFront - kFrontEdge;

std::shared_ptr<Material> colored(Color c) {
    auto m = std::make_shared<Material>();
    m->SetColor(c);
    return m;
}

GameObject* box(const std::string& name, Vector3 center, Vector3 size, Color color, Transform* parent = nullptr) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform()->SetPosition(center);
    g->AddComponent<MeshRenderer>(Mesh::Box(size), colored(color));
    g->AddComponent<BoxCollider>()->SetSize(size);
    return g;
}

GameObject* volume(const std::string& name, Vector3 center, Vector3 size, int layer, Transform* parent = nullptr) {
    GameObject* g = GameObject::Create(name, parent);
    g->SetLayer(layer);
    g->transform()->SetPosition(center);
    auto* c = g->AddComponent<BoxCollider>();
    c->SetSize(size);
    c->SetTrigger(true);
    return g;
}

// A table object: body on the coin layer with the tuned coin settings, then its kind.
template <class Kind>
Kind* tableObject(GameObject& g, const std::string& category, Sort sort, int amount, std::shared_ptr<Mesh> mesh,
                  Color color, Collider* collider) {
    g.SetLayer(TableContent::CoinLayer);
    g.AddComponent<MeshRenderer>(std::move(mesh), colored(color));
    TableLooks::Dress(g, category, sort);
    collider->SetFriction(0.5f);
    auto* body = g.AddComponent<Rigidbody>();
    body->SetMass(0.9f);
    body->SetContinuous(true);
    auto* kind = g.AddComponent<Kind>();
    kind->Category = category;
    kind->Sort = sort;
    kind->Amount = amount;
    // The pose of the copy a score message carries to the HUD.
    g.AddComponent<Tollgrove::Modifier::AdjusterScorePrize>();
    return kind;
}

// A coin's mutation: it pops in from small, overshoots and settles.
std::shared_ptr<AnimatorController> mutationController() {
    static std::shared_ptr<AnimatorController> shared;
    if (shared) return shared;
    auto clip = std::make_shared<AnimationClip>(CoinMutation::CoinMutationAnimation, 0.8f);
    AnimationCurve pop;
    pop.AddKey(0, 0.1f);
    pop.AddKey(0.5f, 1.25f);
    pop.AddKey(0.8f, 1.0f);
    for (const char* axis : {"m_LocalScale.x", "m_LocalScale.y", "m_LocalScale.z"}) clip->SetCurve("", "Transform", axis, pop);
    shared = std::make_shared<AnimatorController>();
    auto& base = shared->AddLayer("Base Layer");
    base.AddState("Idle").length = 1;
    base.AddState(CoinMutation::CoinMutationAnimation, clip);
    return shared;
}

// Short bursts of particles: the smoke of a mutation and the rays of the new coin's colour. The
// pool takes them back once they have played.
void effectTemplates() {
    auto burst = [](const std::string& name, Color color, float speed, float size, int count) {
        Templates::Register(name, [=](GameObject& g) {
            auto* ps = g.AddComponent<ParticleSystem>();
            ps->main.duration = 1.0f;
            ps->main.loop = false;
            ps->main.startLifetime = {0.5f, 0.9f};
            ps->main.startSpeed = {speed * 0.6f, speed};
            ps->main.startSize = {size * 0.7f, size};
            ps->main.startColor = color;
            ps->emission.rateOverTime = 0;
            ps->emission.bursts.push_back({0, count});
            ps->shape.angle = 35;
            ps->shape.radius = 0.2f;
            g.AddComponent<ParticleSystemRenderer>()->SetSharedMaterial(TableLooks::Glow(color));
            // Over the coins' own glow: every burst of this look shares the one material.
            auto* queue = g.AddComponent<SetRenderQueue>();
            queue->renderQueue = 3100;
            queue->useSharedMaterial = true;
            g.AddComponent<ParticleSystemReparent>();
        });
    };
    burst(ReplaceCoinWatcher::COIN_MUTATION_EFFECT, {0.85f, 0.85f, 0.9f, 0.7f}, 0.8f, 0.25f, 14);
    burst("RaysRed", {1.0f, 0.35f, 0.3f, 0.9f}, 3.0f, 0.12f, 20);
    burst("RaysBlue", {0.35f, 0.6f, 1.0f, 0.9f}, 3.0f, 0.12f, 20);
    burst("RaysPurple", {0.75f, 0.4f, 1.0f, 0.9f}, 3.0f, 0.12f, 20);
    burst("RaysGreen", {0.35f, 1.0f, 0.5f, 0.9f}, 3.0f, 0.12f, 20);
    // Where the gold mega coin first lands: a burst of golden sparks.
    burst("MegaTouch", {1.0f, 0.85f, 0.35f, 1.0f}, 2.5f, 0.22f, 28);
    // The gold mega coin falls in a golden glow, which its first touch of the table stops. It rides
    // on the coin (so it leaves a trail behind it) and goes with the coin if the coin leaves unlanded.
    Templates::Register(kMegaTrail, [](GameObject& g) {
        auto* ps = g.AddComponent<ParticleSystem>();
        ps->main.duration = 1.0f;
        ps->main.loop = true;
        ps->main.startLifetime = {0.35f, 0.6f};
        ps->main.startSpeed = {0.1f, 0.4f};
        ps->main.startSize = {0.35f, 0.55f};
        ps->main.startColor = Color{1.0f, 0.82f, 0.3f, 0.85f};
        ps->emission.rateOverTime = 40;
        ps->shape.angle = 90;
        ps->shape.radius = 0.45f;
        ps->overLifetime.endSize = 0.3f;
        ps->overLifetime.endAlpha = 0;
        g.AddComponent<ParticleSystemRenderer>()->SetSharedMaterial(TableLooks::Glow({1.0f, 0.82f, 0.3f, 1}));
        auto* queue = g.AddComponent<SetRenderQueue>();
        queue->renderQueue = 3100;
        queue->useSharedMaterial = true;
    });
    // The light strike over the pusher for each mega coin: a narrow golden spray straight up,
    // replayed each time the object is switched on again.
    Templates::Register("LightStrike", [](GameObject& g) {
        auto* ps = g.AddComponent<ParticleSystem>();
        ps->main.duration = 0.6f;
        ps->main.loop = false;
        ps->main.startLifetime = {0.35f, 0.6f};
        ps->main.startSpeed = {5.0f, 8.0f};
        ps->main.startSize = {0.3f, 0.55f};
        ps->main.startColor = Color{1.0f, 0.88f, 0.45f, 1};
        ps->emission.rateOverTime = 0;
        ps->emission.bursts.push_back({0, 36});
        ps->shape.angle = 6;
        ps->shape.radius = 0.5f;
        g.AddComponent<ParticleSystemRenderer>()->SetSharedMaterial(TableLooks::Glow({1.0f, 0.88f, 0.45f, 1}));
    });
}

template <class Kind>
void coinTemplate(Sort sort, int amount, Color color, float radius = kCoinRadius, float thickness = kCoinThickness,
                  std::function<void(Kind&)> setUp = {}) {
    std::string name = Tollgrove::Store::Present::GetTemplateName(Entity::Category::Coin, sort);
    Templates::Register(name, [=](GameObject& g) {
        auto* c = g.AddComponent<CylinderCollider>();
        c->SetRadius(radius);
        c->SetHeight(thickness);
        Kind* coin = tableObject<Kind>(g, Entity::Category::Coin, sort, amount, Mesh::Cylinder(radius, thickness), color, c);
        if (setUp && coin) setUp(*coin);
        g.AddComponent<Animator>(mutationController());
        g.AddComponent<CoinMutation>();
    });
}

// Bars, boxes and puzzle pieces can also be presented above the table before they drop.
template <class Kind>
void boxTemplate(const std::string& category, Sort sort, int amount, Vector3 size, Color color) {
    std::string name = Tollgrove::Store::Present::GetTemplateName(category, sort);
    Templates::Register(name, [=](GameObject& g) {
        auto* c = g.AddComponent<BoxCollider>();
        c->SetSize(size);
        tableObject<Kind>(g, category, sort, amount, Mesh::Box(size), color, c)->LandedSound = "CoinLandMed";
        g.AddComponent<Tollgrove::Modifier::AdjusterPrizeSpawn>();
    });
}

// The outline of a prize by its category's glyph, so that each category has a shape of its own.
std::vector<Vector3> prizeShape(const std::string& glyph) {
    std::vector<Vector3> points;
    auto ring = [&](int corners, float radius, float y, float turn) {
        for (int i = 0; i < corners; ++i) {
            float a = turn + 6.2831853f * static_cast<float>(i) / static_cast<float>(corners);
            points.push_back({radius * std::cos(a), y, radius * std::sin(a)});
        }
    };
    if (glyph == "diamond") {  // a cut gem: a crown over a point
        ring(8, 0.32f, 0.05f, 0);
        ring(8, 0.2f, 0.17f, 0.39f);
        points.push_back({0, -0.25f, 0});
    } else if (glyph == "triangle") {  // a shell-like wedge
        ring(3, 0.38f, -0.12f, 0);
        ring(3, 0.2f, 0.12f, 0);
    } else if (glyph == "star") {  // a five-pointed bipyramid
        ring(5, 0.38f, 0, 0);
        points.push_back({0, 0.2f, 0});
        points.push_back({0, -0.2f, 0});
    } else if (glyph == "disc") {  // a round fruit
        for (int r = 0; r < 5; ++r) {
            float y = -0.26f + 0.13f * static_cast<float>(r);
            ring(10, std::sqrt(std::max(0.0f, 0.28f * 0.28f - y * y)) + 0.02f, y, 0.3f * static_cast<float>(r));
        }
    } else {  // a wrapped sweet
        ring(6, 0.2f, -0.15f, 0);
        ring(6, 0.2f, 0.15f, 0);
        ring(6, 0.08f, -0.3f, 0.5f);
        ring(6, 0.08f, 0.3f, 0.5f);
    }
    return points;
}

// Prizes come from their bundles; each template names this builder with its category and colour.
void prizeBuilder(GameObject& g, const Json& p) {
    const std::string category = p.value("category", std::string());
    Sort sort = EnumText::Parse<Sort>(p.value("sort", std::string("Blue"))).value_or(Sort::Blue);
    Color color{0.8f, 0.8f, 0.8f, 1};
    if (p.contains("color") && p["color"].is_array() && p["color"].size() >= 3)
        color = {p["color"][0].get<float>() / 255.0f, p["color"][1].get<float>() / 255.0f,
                 p["color"][2].get<float>() / 255.0f, 1};
    std::vector<Vector3> shape = prizeShape(p.value("glyph", std::string("ring")));
    auto* c = g.AddComponent<MeshCollider>();
    c->SetPoints(shape);
    auto* prize = tableObject<Entity::Prize>(g, category, sort, 1, Mesh::Convex(shape), color, c);
    g.GetComponent<MeshRenderer>()->SetSharedMaterial(TableLooks::PrizeMaterial(color));
    prize->LandedSound = "CoinLandMed";
    g.AddComponent<RotationModifier>()->Rotation = {0, 20, 0};
    g.AddComponent<Tollgrove::Modifier::AdjusterPrizeSpawn>();
}

// The coloured light a won object hangs in: a glowing ring under the object's place, which
// pulses and then lets the object drop.
void presentationTemplates() {
    const std::pair<Sort, Color> colours[] = {
        {Sort::Blue, {0.3f, 0.5f, 1.0f, 0.55f}},   {Sort::Green, {0.3f, 0.9f, 0.45f, 0.55f}},
        {Sort::Purple, {0.7f, 0.35f, 0.95f, 0.55f}}, {Sort::Red, {1.0f, 0.3f, 0.3f, 0.55f}},
        {Sort::Bar, {1.0f, 0.85f, 0.2f, 0.55f}},    {Sort::None, {0.65f, 0.45f, 0.25f, 0.55f}}};
    auto clip = std::make_shared<AnimationClip>("PrizeSpawn", 1.6f);
    clip->SetCurve("Glow", "Transform", "m_LocalScale.x", AnimationCurve::EaseInOut(0, 0.2f, 0.5f, 1.0f));
    clip->SetCurve("Glow", "Transform", "m_LocalScale.z", AnimationCurve::EaseInOut(0, 0.2f, 0.5f, 1.0f));
    clip->AddEvent({1.5f, "Unhook", ""});
    for (const auto& [sort, colour] : colours) {
        Templates::Register(Const::Game::PrizeSpawnColored.at(sort), [clip, colour = colour](GameObject& g) {
            GameObject* container = GameObject::Create("Container", g.transform());
            GameObject* glow = GameObject::Create("Glow", g.transform());
            glow->transform()->SetLocalPosition({0, -0.45f, 0});
            glow->AddComponent<MeshRenderer>(Mesh::Cylinder(0.55f, 0.04f), colored(colour));
            auto* spawn = g.AddComponent<Tollgrove::Spawners::PrizeSpawn>();
            spawn->Container = container->transform();
            auto* animation = g.AddComponent<Animation>();
            animation->AddClip(clip);
            animation->SetClip(clip);
            animation->SetPlayAutomatically(true);
        });
    }
}

const Color kSilver{0.78f, 0.8f, 0.84f, 1}, kGold{0.95f, 0.76f, 0.2f, 1}, kCopper{0.85f, 0.55f, 0.3f, 1};

void registerTemplates() {
    if (Templates::Exists("CoinSimple")) return;
    coinTemplate<Entity::Coin>(Sort::Simple, 1, kGold);
    coinTemplate<Entity::CoinSilver>(Sort::Silver, 2, kSilver);
    coinTemplate<Entity::CoinXp>(Sort::XP, 1, Color{0.3f, 0.75f, 0.95f, 1});
    coinTemplate<Entity::CoinMegaCoin>(Sort::MegaCoin, 1, Color{0.95f, 0.45f, 0.15f, 1});
    coinTemplate<Entity::CoinMegaThrongle>(Sort::MegaThrongle, 1, Color{0.7f, 0.3f, 0.9f, 1});
    coinTemplate<Entity::CoinShower>(Sort::Shower, 1, Color{0.3f, 0.9f, 0.5f, 1});
    coinTemplate<Entity::CoinWalls>(Sort::Walls, 1, Color{0.9f, 0.25f, 0.3f, 1});
    coinTemplate<Entity::CoinGold>(Sort::GoldShower, 1, kCopper);
    coinTemplate<Entity::CoinGold>(Sort::GoldMegaThrongle, 1, kCopper);
    coinTemplate<Entity::CoinGoldMega>(Sort::Mega, 10, kGold, 0.6f, 0.14f, [](Entity::CoinGoldMega& mega) {
        mega.TouchTemplate = "MegaTouch";
        mega.trailTemplate = kMegaTrail;
    });
    boxTemplate<Entity::GoldBar>(Entity::Category::Gold, Sort::Bar, 1, {0.8f, 0.22f, 0.36f}, Color{1.0f, 0.84f, 0.1f, 1});
    boxTemplate<Entity::SecretBox>(Entity::Category::SecretBox, Sort::None, 1, {0.6f, 0.6f, 0.6f},
                                   Color{0.45f, 0.25f, 0.6f, 1});
    coinTemplate<Entity::CoinGift>(Sort::Gift, 1, Color{0.95f, 0.4f, 0.75f, 1});
    coinTemplate<Entity::BonusWheelCoin>(Sort::BonusWheel, 1, Color{0.2f, 0.85f, 0.85f, 1}, 0.42f, 0.12f);
    boxTemplate<Entity::PuzzlePiece>(Entity::Category::PuzzlePiece, Sort::None, 1, {0.55f, 0.1f, 0.55f},
                                     Color{0.35f, 0.7f, 0.95f, 1});
    presentationTemplates();
    effectTemplates();
    if (!ContentBuilders::HasObject("Prize")) ContentBuilders::RegisterObject("Prize", prizeBuilder);
}

void createPools() {
    SpawnPool* environment = PoolManager::CreatePool(Tollgrove::Spawners::Spawner::ENVIRONMENT);
    if (!environment->GetPrefabPool("CoinSimple")) environment->AddTemplate("CoinSimple", 60);
    PoolManager::CreatePool(Tollgrove::Spawners::Spawner::PARTICLES);
}

// The walls rise out of the table along the open front corners.
std::shared_ptr<AnimatorController> wallsController() {
    auto clip = [](const char* name, float from, float to) {
        auto c = std::make_shared<AnimationClip>(name, 0.5f);
        c->SetCurve("", "Transform", "m_LocalPosition.y", AnimationCurve::EaseInOut(0, from, 0.5f, to));
        return c;
    };
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter(Tollgrove::Walls::RISE_TRIGGER, AnimatorController::ParameterType::Trigger);
    c->AddParameter(Tollgrove::Walls::LOWER_TRIGGER, AnimatorController::ParameterType::Trigger);
    auto& base = c->AddLayer("Base Layer");
    base.AddState("Down").length = 1;
    // Rise and Lower hold their end pose until the next trigger; the walls watch them end.
    base.AddState("Rise", clip("Rise", -1.05f, 0.0f));
    base.AddState("Lower", clip("Lower", 0.0f, -1.05f));
    base.AddAnyStateTransition("Rise").When(Tollgrove::Walls::RISE_TRIGGER);
    base.AddAnyStateTransition("Lower").When(Tollgrove::Walls::LOWER_TRIGGER);
    return c;
}

bool worldRaycast(UICamera& camera, Vector2 screen, UIRaycastHit& hit) {
    auto* cam = camera.GetComponent<Camera>();
    if (!cam) return false;
    RaycastHit h;
    if (!Physics::Raycast(cam->ScreenPointToRay({screen.x, screen.y, 0}), h, 100.0f, camera.eventReceiverMask))
        return false;
    hit.object = h.collider ? h.collider->gameObject() : nullptr;
    hit.point = h.point;
    return hit.object != nullptr;
}

// Objects collected and lost since the run began, and what lay on the table at the last frame
// (the report is made after the engine has shut down).
void addRunReport() {
    static bool added = false;
    Player* player = Player::Instance();
    if (added || !player || !player->Info) return;
    added = true;
    std::shared_ptr<GameInfo> info = player->Info;
    auto onTable = std::make_shared<int>(0);
    Engine::AddHook(FramePhase::EndOfFrame, [onTable] {
        if (Player* p = Player::Instance()) {
            int n = 0;
            for (auto& ref : p->AllCoins)
                if (ref.Get()) ++n;
            *onTable = n;
        }
    });
    int basket = info->Statistic->BasketDroppedCoins, outside = info->Statistic->OutsideDroppedCoins;
    RunReport::AddProvider([info, onTable, basket, outside](Json& r) {
        r["table"] = *onTable;
        r["collected"] = info->Statistic->BasketDroppedCoins - basket;
        r["lost"] = info->Statistic->OutsideDroppedCoins - outside;
    });
}

void buildTable() {
    const Color wood{0.45f, 0.3f, 0.2f, 1}, field{0.2f, 0.45f, 0.35f, 1}, metal{0.6f, 0.62f, 0.66f, 1};
    float depth = kRearEdge - kFrontEdge;
    GameObject* table = box("Table", {0, -kSlab * 0.5f, (kRearEdge + kFrontEdge) * 0.5f},
                            {kHalfWidth * 2, kSlab, depth}, field);
    table->SetTag("Edge");
    table->GetComponent<BoxCollider>()->SetFriction(0.4f);
    table->AddComponent<EdgeSurface>();
    // Side walls along the rear part; the front corners are open, coins can go over the sides.
    for (float side : {-1.0f, 1.0f}) {
        GameObject* wall = box(side < 0 ? "WallLeft" : "WallRight", {side * (kHalfWidth + 0.1f), 0.6f, -0.8f},
                               {0.2f, 1.2f, 7.6f}, wood);
        wall->SetTag("TableCollider");
    }
    // The fixed wall over the pusher's top that scrapes coins off as it retracts.
    box("Scraper", {0, 1.8f, -1.1f}, {kHalfWidth * 2, 2.6f, 0.2f}, wood)->SetTag("TableCollider");

    // The rising walls along the open corners, hidden in the table while down.
    GameObject* walls = GameObject::Create("Walls");
    walls->transform()->SetPosition({0, -1.05f, 0});
    // Placed in the walls' own space, along the inside of the table's edges: lowered (y -1.05)
    // they lie hidden inside the table, raised (y 0) they stand on it and close the corners
    // between the side walls and the front edge.
    for (float side : {-1.0f, 1.0f})
        box(side < 0 ? "RiseLeft" : "RiseRight", {}, {0.2f, 1.0f, kRiseLength}, Color{0.9f, 0.25f, 0.3f, 1},
            walls->transform())
            ->transform()
            ->SetLocalPosition({side * (kHalfWidth - 0.1f), 0.5f, kFrontEdge + kRiseLength * 0.5f});
    walls->AddComponent<Animator>(wallsController());
    walls->AddComponent<Tollgrove::Walls>();

    GameObject* pusher = box("Pusher", {0, 0.28f, -0.01f}, {kHalfWidth * 2 + 0.1f, 0.6f, 3.0f}, metal);
    pusher->GetComponent<BoxCollider>()->SetFriction(0.5f);
    auto* body = pusher->AddComponent<Rigidbody>();
    body->SetKinematic(true);
    GameObject* point = GameObject::Create("Point", pusher->transform());
    point->transform()->SetLocalPosition({0, 0, -1.5f});
    GameObject* glow = GameObject::Create("PusherEffect", pusher->transform());
    auto* effect = glow->AddComponent<PusherEffect>();
    glow->SetActive(false);
    auto* mover = pusher->AddComponent<PusherMover>();
    mover->Point = point->transform();
    auto* mega = pusher->AddComponent<MegaThrongleEffect>();
    mega->Effect = effect;
    // The strike waits switched off over the pusher's front; the effect shows copies of it.
    if (GameObject* strike = Templates::Instantiate("LightStrike", pusher->transform())) {
        strike->transform()->SetLocalPosition({0, 0.35f, -1.3f});
        strike->SetActive(false);
        mega->LightStrike = strike;
    }
    pusher->AddComponent<Tollgrove::Pusher::PusherAnimationMover>();
    pusher->AddComponent<PusherSurface>();

    // Zones: the coin zone over the field, the collector's volume past the front edge.
    volume("CoinZone", {0, 0.5f, -3.0f}, {kHalfWidth * 2, 1.2f, 8.0f}, 0)->AddComponent<CoinZone>()->gameObject()->SetTag(
        "CoinZone");
    volume("CollectorOutside", {0, -0.5f, -8.0f}, {kHalfWidth * 2, 0.4f, 2.0f}, 0)
        ->AddComponent<Tollgrove::Manager::CollectorOutside>();
    // The touch area in front of the scraper: coins dropped here land on or before the pusher.
    // It stands as a screen from the pusher's top to above the drop height, so its face gives a
    // band a finger can hit from the camera; its depth stays inside the accepted -1.9 to 1.9.
    volume("TapZone", {0, 2.5f, -1.7f}, {5.0f, 1.6f, 0.3f}, TableContent::TapLayer)->AddComponent<TapZone>();
    // Spawn areas over the table and its ledges.
    volume("First", {0, 2.5f, -2.4f}, {4.5f, 0.2f, 1.2f}, TableContent::AreaLayer);
    volume("Third", {0, 2.5f, -3.4f}, {4.5f, 0.2f, 1.5f}, TableContent::AreaLayer);
    volume("Fourth", {0, 3.0f, -3.0f}, {2.0f, 0.2f, 1.0f}, TableContent::AreaLayer);
    volume("LedgeLeft", {-2.3f, 3.0f, -3.2f}, {0.8f, 0.2f, 2.0f}, TableContent::AreaLayer);
    volume("LedgeRight", {2.3f, 3.0f, -3.2f}, {0.8f, 0.2f, 2.0f}, TableContent::AreaLayer);
    volume("LedgeFar", {0, 3.0f, -2.2f}, {4.0f, 0.2f, 0.6f}, TableContent::AreaLayer);
}

void buildManagers() {
    GameObject* room = GameObject::Create("Room");
    room->AddComponent<GameEventHandler>();
    room->AddComponent<Tollgrove::Spawners::Spawner>()->prizeSpawner =
        room->AddComponent<Tollgrove::Spawners::SpawnerPrize>();
    room->AddComponent<FeaturesController>();
    room->AddComponent<LevelWatcher>();
    room->AddComponent<ReplaceCoinWatcher>();
    room->AddComponent<TableShake>();
    room->AddComponent<Tollgrove::Logics::PrizeSpawnerWatcher>();
    room->AddComponent<Tollgrove::SpawnerAreas>();
    room->AddComponent<Tollgrove::Manager::Collector>();
    room->AddComponent<PourArea>();
    // The coin placements of the first fill, in rows of five from the pusher forward; they also
    // make the pour grid. The component fills or reloads the table at start and then goes.
    GameObject* placements = GameObject::Create("CoinReplacement");
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 5; ++column) {
            GameObject* place = GameObject::Create("Coin" + std::to_string(row * 5 + column + 1), placements->transform());
            place->transform()->SetPosition({-2.0f + column * 1.0f, kCoinThickness * 0.5f + 0.01f, -2.3f - row * 0.8f});
            place->transform()->SetEulerAngles({0, static_cast<float>((row * 5 + column) * 37 % 60 - 30), 0});
        }
    placements->AddComponent<CoinReplacement>();

    GameObject* slots = GameObject::Create("CoinSlots");
    auto* limiter = slots->AddComponent<Tollgrove::Manager::CoinLimiterManager>();
    for (int i = 0; i < 5; ++i) {
        GameObject* slot = GameObject::Create("Slot" + std::to_string(i + 1), slots->transform());
        limiter->slots.emplace_back(slot->AddComponent<Tollgrove::Manager::CoinSlotView>());
    }
}

// Under the counters: a lamp per drop slot, lit while it holds a coin, and the count-down to the
// next regenerated coin.
void buildSlotsView(GameObject* hud) {
    auto lampView = [](GameObject* g, Color color, int depth) {
        auto* w = g->AddComponent<UITexture>();
        w->SetDimensions(24, 24);
        w->SetDepth(depth);
        w->SetColor(color);
        return w;
    };
    auto child = [hud](const std::string& name, Transform* parent) {
        GameObject* g = GameObject::Create(name, parent);
        g->SetLayer(hud->Layer());
        return g;
    };
    GameObject* row = child("DropSlots", hud->transform());
    row->transform()->SetLocalPosition({0, 372, 0});
    auto* limiter = Engine::FindObjectOfType<Tollgrove::Manager::CoinLimiterManager>();
    const int count = limiter ? static_cast<int>(limiter->slots.size()) : 0;
    for (int i = 0; i < count; ++i) {
        auto* slot = limiter->slots[static_cast<size_t>(i)].Get();
        if (!slot) continue;
        GameObject* lamp = child("Lamp" + std::to_string(i + 1), row->transform());
        lamp->transform()->SetLocalPosition({(static_cast<float>(i) - (count - 1) * 0.5f) * 34.0f, 0, 0});
        auto* off = lampView(child("Off", lamp->transform()), {0.25f, 0.25f, 0.3f, 0.9f}, 6);
        auto* on = lampView(child("On", lamp->transform()), {1.0f, 0.82f, 0.2f, 1}, 7);
        slot->activeView = on->gameObject();
        slot->inactiveView = off->gameObject();
        slot->HasCoinToDrop() ? slot->AddCoin() : slot->RemoveCoin();
    }
    GameObject* timer = child("NextInTimer", hud->transform());
    timer->transform()->SetLocalPosition({0, 342, 0});
    auto* label = timer->AddComponent<UILabel>();
    label->SetDimensions(240, 30);
    label->SetDepth(6);
    label->SetFont("Fonts/OpenSans/OpenSans-Bold");
    label->SetFontSize(22);
    label->SetColor(Color::white());
    timer->AddComponent<NextInTimer>();
}

void buildView() {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform()->SetPosition({0, 9.5f, -14.0f});
    camera->transform()->LookAt({0, 0, -2.6f});
    camera->AddComponent<ShakeCamera>();
    auto* cam = camera->AddComponent<Camera>();
    cam->SetFieldOfView(50);
    cam->SetClearFlags(CameraClearFlags::SolidColor);
    cam->SetBackgroundColor({0.08f, 0.09f, 0.14f, 1});
    auto* touch = camera->AddComponent<UICamera>();
    touch->eventType = UICamera::EventType::World;
    touch->depth = -1;  // what the UI draws over the table takes a touch before the table does
    touch->eventReceiverMask = 1u << TableContent::TapLayer;
    UICamera::worldRaycast = worldRaycast;

    GameObject* light = GameObject::Create("Light");
    light->transform()->SetEulerAngles({50, -30, 0});
    light->AddComponent<Light>(LightType::Directional);
}

std::function<GameObject*()>& roomScreens() {
    static std::function<GameObject*()> build;
    return build;
}

}  // namespace

void TableContent::SetScreens(std::function<GameObject*()> build) { roomScreens() = std::move(build); }

void TableContent::Register() {
    registerTemplates();
    const auto& flow = GameContext::GameFlow();
    if (!flow) return;
    for (const auto& game : flow->Games())
        if (game && game->Scene && !SceneManager::Exists(game->Scene->Name))
            SceneManager::RegisterBundleScene(game->Scene->Name, [] { BuildRoom(); });
}

void TableContent::BuildRoom() {
    registerTemplates();
    for (int layer = 0; layer < 32; ++layer) Physics::IgnoreLayerCollision(AreaLayer, layer);
    createPools();
    buildTable();
    buildManagers();
    buildView();
    RoomBackdrop::Build();
    GameObject* hud = roomScreens() ? roomScreens()() : nullptr;
    if (hud) buildSlotsView(hud);
    addRunReport();
}
