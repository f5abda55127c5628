/*
 * Builds the lobby scene object by object, together with the templates and the portal art that
 * fill it. Register hands the build functions to the template, scene and object registries.
 * BuildLobby calls it first, because the controller added at the end takes its prototypes from
 * there. It then lays down the backdrop with the main camera, the UI root, the clipped list, and
 * the controls bound to that list. The grid stays empty here: LobbyController fills it when it
 * starts. Scroll bar, dots, progress line and centring are kept in step by the handlers set in
 * BuildScrollControls.
 */
#include "screens/lobby/LobbyContent.h"

#include <cmath>
#include <memory>
#include <string>

#include "game_core/flow/GameContext.h"
#include "game_core/flow/GameFlow.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/bundles/ContentBuilders.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/TexturePainter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/BezierSpline.h"
#include "platform/ui/UIBoxCollider.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UICenterOnChild.h"
#include "platform/ui/UIDragScrollView.h"
#include "platform/ui/UIGrid.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIScrollBar.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "popups/CameraController.h"
#include "popups/PopupLayout.h"
#include "popups/layout/Anchor.h"
#include "popups/bridges/AnimatedBridgeProperties.h"
#include "popups/bridges/AnimatedMaterialColor.h"
#include "popups/bridges/AnimatedOffset.h"
#include "popups/bridges/AnimatedTextureScale.h"
#include "popups/layout/FillPanelClip.h"
#include "popups/layout/RenderQueue.h"
#include "popups/layout/UIHorizontalScale.h"
#include "popups/layout/UIHorizontallyScaleScrollBar.h"
#include "popups/layout/UIParallax.h"
#include "popups/layout/UIRendererWidget.h"
#include "popups/layout/UIScrollBarButtons.h"
#include "popups/layout/UIScrollBarIndicator.h"
#include "popups/layout/VisibleChecker.h"
#include "popups/layout/WidgetVisibleChecker.h"
#include "screens/BundlePictures.h"
#include "screens/lobby/CameraOrbit.h"
#include "screens/lobby/LobbyController.h"
#include "screens/lobby/LobbyScrollView.h"
#include "screens/lobby/Portal.h"
#include "screens/lobby/PortalPoint.h"
#include "screens/lobby/PortalView.h"
#include "screens/lobby/TemplateTowardsSpline.h"
#include "screens/lobby/YouAreHere.h"
#include "services/debug/DebugTools.h"
#include "services/UpdateChecker.h"
#include "game_core/economy/GameEventHandler.h"

using namespace engine;

namespace {
constexpr const char* kFont = "Fonts/OpenSans/OpenSans-Bold";
// Leaves 40 units over the 560-high collider of a portal.
constexpr float kCellHeight = 600;
const Color kDark{0.16f, 0.18f, 0.30f, 1};
const Color kLit{1.0f, 0.82f, 0.25f, 1};

// Reads [r, g, b] or [r, g, b, a] with every channel, alpha too, on a 0 to 255 scale: [255, 51, 0]
// gives 1, 0.2, 0 and alpha 1. A value that is no array or has fewer than three entries gives the
// fallback. An entry that is not a number counts as 0, and nothing is clamped, so 510 gives 2.
Color ColorOf(const Json& rgb, Color fallback) {
    if (!rgb.is_array() || rgb.size() < 3) return fallback;
    auto c = [&](size_t i) { return rgb[i].is_number() ? rgb[i].get<float>() / 255.0f : 0.0f; };
    return {c(0), c(1), c(2), rgb.size() > 3 ? c(3) : 1.0f};
}

// Makes a child of the parent and puts a widget of type W on it. The layer is copied from the
// parent at this moment, so a parent's own layer must be set before its children are placed. The
// position is local to the parent, which must not be null.
template <class W> W* Place(GameObject* parent, const std::string& name, float x, float y, int w, int h, int depth) {
    auto* go = GameObject::Create(name, parent->transform());
    go->SetLayer(parent->Layer());
    go->transform()->SetLocalPosition({x, y, 0});
    auto* widget = go->AddComponent<W>();
    widget->SetDimensions(w, h);
    widget->SetDepth(depth);
    return widget;
}

// A centred label in the lobby's one font. It is returned so that callers can add an effect or
// keep it on a component whose text changes later.
UILabel* Text(GameObject* parent, const std::string& name, const std::string& text, float x, float y, int w, int h, int size,
              int depth, Color color = Color::white()) {
    auto* label = Place<UILabel>(parent, name, x, y, w, h, depth);
    label->SetFont(kFont);
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetAlignment(UILabel::Alignment::Center);
    label->SetText(text);
    return label;
}

// A sliced sprite from the popups' atlas: its borders keep their size while the middle stretches,
// so the same "frame" serves a 270 by 360 picture frame and a 360 by 14 bar.
UISprite* Plate(GameObject* parent, const std::string& name, const std::string& sprite, float x, float y, int w, int h,
                int depth, Color tint = Color::white()) {
    auto* s = Place<UISprite>(parent, name, x, y, w, h, depth);
    s->SetAtlas(PopupLayout::GetAtlas());
    s->SetSpriteName(sprite);
    s->SetType(UIBasicSprite::Type::Sliced);
    s->SetColor(tint);
    return s;
}

// A short sideways shake of the portal's art: the answer to a click on a locked room.
std::shared_ptr<AnimationClip> LockedClip() {
    // The curve finds its object by the child name "Bundle", which BuildPortal must keep. The
    // swings shrink from -14 to 5, and the curve starts and ends at 0, the art's resting x, so the
    // art comes back exactly to its place. Its y of 40 is not touched.
    auto clip = std::make_shared<AnimationClip>(Portal::LockedClip, 0.4f);
    clip->SetCurve("Bundle", "Transform", "m_LocalPosition.x",
                   AnimationCurve{{0, 0}, {0.08f, -14}, {0.16f, 12}, {0.24f, -8}, {0.32f, 5}, {0.4f, 0}});
    return clip;
}

// Pops the lit sprite from nothing to 1.3 times its size at 0.2 s and settles it at 1 by 0.3 s.
// "Light" and "Dark" are the child names BuildDot gives, and they must match.
std::shared_ptr<AnimationClip> DotClip() {
    auto clip = std::make_shared<AnimationClip>(PortalPoint::ActivateClip, 0.3f);
    for (const char* axis : {"x", "y"})
        clip->SetCurve("Light", "Transform", std::string("m_LocalScale.") + axis, AnimationCurve{{0, 0}, {0.2f, 1.3f}, {0.3f, 1}});
    // The lit sprite is inactive in the template, so scaling alone would show nothing: the clip
    // holds it on, and the dark one off, for its whole length.
    clip->SetCurve("Light", "GameObject", "m_IsActive", AnimationCurve::Constant(0, 0.3f, 1));
    clip->SetCurve("Dark", "GameObject", "m_IsActive", AnimationCurve::Constant(0, 0.3f, 0));
    return clip;
}

// Fills the portal template and hands the Portal component the parts it works with. The play
// button, the locked button and the loading splash share one spot at y -215 and would cover each
// other if shown together; the two buttons start hidden.
void BuildPortal(GameObject& root) {
    root.AddComponent<UIBoxCollider>()->size = {330, 560, 0};
    // A halo behind the portal while it stands near the middle of the screen (world units: the
    // screen is two high).
    auto* halo = Plate(&root, "Halo", "frame", 0, 40, 320, 400, 0, {1.0f, 0.85f, 0.4f, 0.18f});
    // The band from -0.45 to 0.45 is 0.9 wide, or 45 percent of the screen's height, whatever the
    // window's width.
    auto* near = root.AddComponent<VisibleChecker>();
    near->minX = -0.45f;
    near->maxX = 0.45f;
    near->child = halo->gameObject();
    // Together with the collider above, this lets a drag that begins on a portal move the list.
    root.AddComponent<UIDragScrollView>();
    auto* animation = root.AddComponent<Animation>();
    // Without this the shake would play as soon as a portal appears, not as the answer to a click.
    animation->SetPlayAutomatically(false);
    animation->AddClip(LockedClip());
    auto* portal = root.AddComponent<Portal>();

    // An empty holder for the art. It carries the name the locked clip looks for, and it stands at
    // the same height as the halo.
    GameObject* art = GameObject::Create("Bundle", root.transform());
    art->SetLayer(root.Layer());
    art->transform()->SetLocalPosition({0, 40, 0});
    portal->bundle = art;

    // Plates at depth 6 and captions at 7 lie above the depths 1 to 4 that BuildPortalArt uses, so
    // the art cannot cover the buttons within a panel.
    auto* play = Plate(&root, "ButtonPlay", "button", 0, -215, 220, 84, 6);
    Text(play->gameObject(), "Caption", "PLAY", 0, 0, 200, 70, 38, 7)->SetEffect(UILabel::Effect::Shadow, {0, 0, 0, 0.45f}, {1, -2});
    play->gameObject()->SetActive(false);
    portal->buttonPlay = play->gameObject();

    auto* locked = Plate(&root, "ButtonLocked", "button", 0, -215, 220, 84, 6, {0.55f, 0.55f, 0.6f, 1});
    portal->reachLevelLabel = Text(locked->gameObject(), "ReachLevel", "Reach\nLevel", 0, 0, 200, 76, 26, 7);
    locked->gameObject()->SetActive(false);
    portal->buttonLocked = locked->gameObject();

    GameObject* splash = GameObject::Create("LoadingSplash", root.transform());
    splash->SetLayer(root.Layer());
    splash->transform()->SetLocalPosition({0, -215, 0});
    Plate(splash, "Back", "frame", 0, 0, 220, 84, 6, {0.2f, 0.25f, 0.4f, 0.9f});
    Text(splash, "Title", "LOADING", 0, 16, 200, 34, 24, 7);
    // Starts empty and is kept on the portal, which can then write the progress into it.
    portal->loadingLabel = Text(splash, "Progress", "", 0, -18, 200, 34, 24, 7, kLit);
    portal->loadingSplash = splash;
}

// Decoration alone: it has neither a Portal component nor a collider, so it takes no clicks and
// the controller does not count it among its portals.
void BuildComingSoon(GameObject& root) {
    Plate(&root, "Arch", "frame", 0, 40, 240, 300, 2, {0.35f, 0.38f, 0.5f, 0.8f});
    Text(&root, "Caption", "COMING\nSOON", 0, 40, 220, 120, 40, 3, {0.9f, 0.9f, 1, 1});
}

// Two sprites of the same shape lie on one spot, the lit one a depth above the dark one and hidden
// at first. PortalPoint holds both objects, while the clip reaches them by name.
void BuildDot(GameObject& root) {
    auto* point = root.AddComponent<PortalPoint>();
    auto* dark = Place<UISprite>(&root, "Dark", 0, 0, 22, 22, 4);
    dark->SetAtlas(PopupLayout::GetAtlas());
    dark->SetSpriteName("close");
    dark->SetColor(kDark);
    auto* light = Place<UISprite>(&root, "Light", 0, 0, 22, 22, 5);
    light->SetAtlas(PopupLayout::GetAtlas());
    light->SetSpriteName("close");
    light->SetColor(kLit);
    light->gameObject()->SetActive(false);
    point->pointDark = dark->gameObject();
    point->pointLight = light->gameObject();
    auto* animation = root.AddComponent<Animation>();
    // A fresh dot must stay dark until its clip is played on purpose.
    animation->SetPlayAutomatically(false);
    animation->AddClip(DotClip());
}

// A portal bundle's art: the room's picture and title, bright and dimmed, and the path of dots
// that runs below towards the next room's portal.
void BuildPortalArt(GameObject& root, const Json& p) {
    // Every key of the description may be missing: the title and the picture's names fall back to
    // empty strings, and the accent colour to a warm gold.
    auto* view = root.AddComponent<PortalView>();
    const std::string title = p.value("title", std::string());
    const Color accent = ColorOf(p.value("color", Json()), {0.9f, 0.7f, 0.2f, 1});
    std::shared_ptr<Texture> picture = BundlePictures::Find(p.value("bundle", std::string()), p.value("picture", std::string()));
    // Builds one complete look of the room. The tint is multiplied into each colour, so both looks
    // share one layout and differ in brightness alone: the gold accent 0.9, 0.7, 0.2 under the dim
    // tint becomes about 0.41, 0.32, 0.1.
    auto look = [&](const std::string& name, Color tint) {
        GameObject* g = GameObject::Create(name, root.transform());
        g->SetLayer(root.Layer());
        auto* frame = Plate(g, "Frame", "frame", 0, 0, 270, 360, 1, accent * tint);
        // The glint on the frame's top edge is only on while the toolkit draws the frame.
        auto* shine = Plate(g, "Shine", "frame", 0, 165, 200, 16, 4, Color{1, 1, 1, 0.35f} * tint);
        frame->gameObject()->AddComponent<WidgetVisibleChecker>()->child = shine->gameObject();
        auto* texture = Place<UITexture>(g, "Picture", 0, 10, 240, 300, 2);
        texture->SetMainTexture(picture);
        // When no picture was found, the widget takes the room's accent colour in place of the
        // plain tint.
        texture->SetColor(picture ? tint : accent * tint);
        Text(g, "Title", title, 0, -200, 320, 50, 32, 3, Color::white() * tint)
            ->SetEffect(UILabel::Effect::Shadow, {0, 0, 0, 0.5f}, {1, -2});
        return g;
    };
    // Both looks are built at once and the dim one is hidden, so changing between them needs no
    // new objects, just a change of which one is active.
    view->EnabledView = look("Enabled", Color::white());
    GameObject* dim = look("Disabled", {0.45f, 0.45f, 0.5f, 1});
    dim->SetActive(false);
    view->DisabledView = dim;

    // The path lives at world scale (its copies are scaled back down), from this portal's button
    // towards the next portal's.
    GameObject* path = GameObject::Create("Path", root.transform());
    path->SetLayer(root.Layer());
    // The path is scaled by s and its points are divided by s, so the two cancel out: at(120,
    // -255) lands at 120, -255 in the art's own units, whatever CopyScale is.
    constexpr float s = 1.0f / TemplateTowardsSpline::CopyScale;
    path->transform()->SetLocalScale({s, s, s});
    auto* spline = path->AddComponent<BezierSpline>();
    auto at = [s](float x, float y) { return Vector3{x / s, y / s, 0}; };
    // The curve starts 120 right of this portal's centre and ends 120 left of the next one's, at
    // 360 - 120 = 240. The two middle points at -330 pull it down into a hanging arc. Under a
    // holder at y 40, the ends at -255 come out at -215, the height of the buttons. The end
    // depends on CellWidth, so the path follows a change of the spacing.
    spline->SetPoints({at(120, -255), at(160, -330), at(240, -330), at(LobbyContent::CellWidth - 120, -255)});
    view->Points = path->AddComponent<TemplateTowardsSpline>();
}

// Rings on the lobby floor that drift outwards and glow in turn.
std::shared_ptr<Texture> FloorRings() {
    // Static, so the texture is painted once and shared by each later build of the lobby.
    static std::shared_ptr<Texture> rings = TexturePainter::Paint("LobbyFloor", 128, 128, [](float u, float v) {
        float d = std::sqrt((u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f));
        // Brings the cosine into 0 to 1 for the mix. A ring repeats every 2 pi / 40, about 0.16 of
        // the texture, which gives some three rings between the centre and the middle of an edge.
        float ring = 0.5f + 0.5f * std::cos(d * 40.0f);
        return TexturePainter::Mix({0.85f, 0.8f, 0.95f, 1}, Color::white(), ring);
    });
    return rings;
}

// The clip cannot write to a material directly, so its curves drive fields of three bridge
// components, each of which is given the floor's material. The caller keeps the floor inactive
// meanwhile, so that nothing runs before the materials are set.
void AnimateFloor(GameObject* floor, const std::shared_ptr<Material>& material) {
    material->SetMainTexture(FloorRings());
    material->SetColor(Material::kEmissionColor, {0, 0, 0, 1});
    auto* glow = floor->AddComponent<AnimatedMaterialColor>();
    glow->material = material;
    glow->colorName = Material::kEmissionColor;
    // Green stays at 0 because no curve below touches it; red and blue alone make the glow purple.
    glow->color = {0, 0, 0, 1};
    floor->AddComponent<AnimatedOffset>()->material = material;
    auto* scale = floor->AddComponent<AnimatedTextureScale>();
    scale->material = material;
    // The value both scale curves have at their ends, so the floor does not jump when the clip
    // takes over.
    scale->offsetX = scale->offsetY = 1;
    AnimatedBridgeProperties::Register();
    auto clip = std::make_shared<AnimationClip>("FloorGlow", 6.0f);
    // A loop shows no seam when its ends agree. The colour and scale curves return to their first
    // value at 6 s, and offsetY moves by 1, a whole texture length, which looks the same on a
    // repeating texture.
    clip->wrapMode = WrapMode::Loop;
    clip->SetCurve("", "AnimatedMaterialColor", "color.r", AnimationCurve{{0, 0}, {3, 0.18f}, {6, 0}});
    clip->SetCurve("", "AnimatedMaterialColor", "color.b", AnimationCurve{{0, 0.05f}, {3, 0.25f}, {6, 0.05f}});
    clip->SetCurve("", "AnimatedOffset", "offsetY", AnimationCurve::Linear(0, 0, 6, 1));
    clip->SetCurve("", "AnimatedTextureScale", "offsetX", AnimationCurve{{0, 1}, {3, 1.15f}, {6, 1}});
    clip->SetCurve("", "AnimatedTextureScale", "offsetY", AnimationCurve{{0, 1}, {3, 1.15f}, {6, 1}});
    // Automatic play is not switched off here, unlike for the portals and the dots, whose clips
    // wait for an event.
    auto* animation = floor->AddComponent<Animation>();
    animation->AddClip(clip);
}

// Must run before the rest of the lobby is built, since BuildLobby asks for the main camera that
// is made here. The orbit target is both the parent of floor and coins and the point the camera
// turns about.
void BuildBackdrop(Color background) {
    GameObject* target = GameObject::Create("Orbit Target");
    // The backdrop keeps the whole floor in view on windows narrower than the phone's.
    auto* narrow = target->AddComponent<UIHorizontalScale>();
    narrow->aspectX = 9;
    narrow->aspectY = 16;
    // Drawn first, under everything else of the scene.
    target->AddComponent<UIPanel>()->startingRenderQueue = 1000;
    // Gives a new material on each call, so the glow animated on the floor's material does not
    // spread to the coins.
    auto colored = [](Color c) {
        auto m = std::make_shared<Material>();
        m->SetColor(c);
        return m;
    };
    GameObject* floor = GameObject::Create("Floor", target->transform());
    floor->SetActive(false);  // woken once its parts are set
    floor->transform()->SetLocalPosition({0, -0.6f, 0});
    auto floorMaterial = colored({0.22f, 0.14f, 0.35f, 1});
    floor->AddComponent<MeshRenderer>(Mesh::Cylinder(6, 0.4f, 48), floorMaterial);
    AnimateFloor(floor, floorMaterial);
    floor->AddComponent<RenderQueue>()->query = 1000;  // the floor before the coins on it
    floor->SetActive(true);
    // Stacks of coins around the middle, so a drag shows the turn.
    for (int i = 0; i < 8; ++i) {
        float angle = static_cast<float>(i) * 45.0f;
        // Eight steps of 45 degrees close the circle at radius 3.8. Turning about the up axis
        // leaves y at 0, so the coins below take just x and z from this point.
        Vector3 at = Quaternion::AngleAxis(angle, Vector3::up()) * Vector3{3.8f, 0, 0};
        // Heights run 2, 3, 4, 5 and then repeat, so stacks facing each other are equally high,
        // and there are 28 coins in all.
        int height = 2 + i % 4;
        for (int k = 0; k < height; ++k) {
            GameObject* coin = GameObject::Create("Coin", target->transform());
            // The lowest coin sits at -0.3 and each further one 0.22 higher: the fifth of a tall
            // stack is at 0.58.
            coin->transform()->SetLocalPosition({at.x, -0.3f + 0.22f * static_cast<float>(k), at.z});
            coin->AddComponent<MeshRenderer>(Mesh::Cylinder(0.6f, 0.18f), colored({1.0f, 0.78f, 0.2f, 1}));
            coin->AddComponent<UIRendererWidget>()->rendererQueueAdditionalValue = 1;
        }
    }
    GameObject* camera = GameObject::Create("Main Camera");
    // The tag marks this camera as the main one, which Camera::Main() has to find later.
    camera->SetTag("MainCamera");
    camera->transform()->SetPosition({0, 6, -10});
    auto* cam = camera->AddComponent<Camera>();
    cam->SetFieldOfView(50);
    cam->SetClearFlags(CameraClearFlags::SolidColor);
    cam->SetBackgroundColor(background);
    camera->AddComponent<CameraController>();
    auto* orbit = camera->AddComponent<CameraOrbit>();
    orbit->target = target->transform();
    orbit->xRotationSpeed = 6;
    orbit->yRotationSpeed = 2;

    GameObject* light = GameObject::Create("Light");
    // A directional light has no position that matters; the angles alone decide how the coins are
    // shaded.
    light->transform()->SetEulerAngles({50, -30, 0});
    light->AddComponent<Light>(LightType::Directional);

    // A moon high in the corner of the first view.
    GameObject* moon = GameObject::Create("Moon");
    moon->transform()->SetPosition({0, 0, 8});
    // Unlit, so the scene's light does not shade the moon, and without shadows, so it throws none
    // on the floor.
    auto moonLook = std::make_shared<Material>("Unlit");
    moonLook->SetColor({1.0f, 0.95f, 0.8f, 1});
    moon->AddComponent<MeshRenderer>(Mesh::Sphere(0.9f), moonLook)->SetCastShadows(false);
    // Takes over the placing from the position set above: 80 percent across the view and 85
    // percent up.
    moon->AddComponent<Anchor>()->viewport = {0.8f, 0.85f, 20};
}

// Under the list: arrows that step it a room at a time, a dot per room that lights the room in
// view, and a line that grows as the list goes on.
void BuildScrollControls(GameObject* lobby, UIScrollView* view, UICenterOnChild* center, int items) {
    // The controls hang on the lobby, beside the scroll view and not inside it, so they neither
    // move with the list nor get cut by its clip.
    GameObject* controls = GameObject::Create("Scroll Controls", lobby->transform());
    controls->SetLayer(lobby->Layer());
    auto* track = Plate(controls, "Scroll Bar", "frame", 0, -440, 360, 14, 4, {0.2f, 0.22f, 0.35f, 0.9f});
    auto* thumb = Plate(controls, "Thumb", "button", 0, -440, 120, 14, 5, kLit);  // placed by the bar
    auto* bar = track->gameObject()->AddComponent<UIScrollBar>();
    bar->backgroundWidget = track;
    bar->foregroundWidget = thumb;
    // One stop per item: five items give the values 0, 0.25, 0.5, 0.75 and 1.
    bar->numberOfSteps = items;
    // The touch area is 40 high although the bar is drawn just 14 high, which makes it easier to
    // hit.
    track->gameObject()->AddComponent<UIBoxCollider>()->size = {360, 40, 0};
    view->horizontalScrollBar = bar;
    view->UpdateScrollbars();  // binds the bar now, so the list has moved before the handlers below run

    auto arrow = [&](const char* name, const char* caption, float x) {
        auto* plate = Plate(controls, name, "button", x, -440, 64, 64, 5);
        Text(plate->gameObject(), "Caption", caption, 0, 0, 60, 60, 40, 6);
        plate->gameObject()->AddComponent<UIBoxCollider>()->size = {64, 64, 0};
        return plate->gameObject()->AddComponent<UIButton>();
    };
    auto* buttons = controls->AddComponent<UIScrollBarButtons>();
    buttons->scrollBar = bar;
    // The bar reaches 180 to each side and an arrow is 32 wide from its centre, so at 225 a gap of
    // 13 stays between them.
    buttons->leftButton = arrow("Left", "<", -225);
    buttons->rightButton = arrow("Right", ">", 225);

    std::vector<Ref<UISprite>> dots;
    for (int i = 0; i < items; ++i) {
        // Centres the row on 0 for any count: four dots stand at -42, -14, 14 and 42. The halving
        // is done in floats, since whole numbers would push an even row off the centre.
        float x = (static_cast<float>(i) - static_cast<float>(items - 1) / 2) * 28;
        auto* dot = Place<UISprite>(controls, "Dot" + std::to_string(i + 1), x, -400, 16, 16, 5);
        dot->SetAtlas(PopupLayout::GetAtlas());
        dot->SetSpriteName("frame");
        dot->SetType(UIBasicSprite::Type::Sliced);
        dot->SetColor(kDark);
        dots.emplace_back(dot);
    }
    auto* indicator = controls->AddComponent<UIScrollBarIndicator>();
    indicator->scrollBar = bar;
    // Filled from left to right, so a dot's index is the index of its item in the list.
    indicator->sprites = dots;
    indicator->selectedColor = kLit;
    indicator->unselectedColor = kDark;

    auto* line = Plate(controls, "Progress", "frame", -180, -468, 40, 6, 4, kLit);
    // With the pivot on its left end, the line grows to the right when its width changes.
    line->SetPivot(UIPivot::Left);
    auto* progress = controls->AddComponent<UIHorizontallyScaleScrollBar>();
    progress->minXScale = 20;
    // The same width as the bar above it, while the minimum of 20 keeps a stub in sight at the
    // start.
    progress->maxXScale = 360;
    progress->target = line;
    progress->SetValue(0);
    // A drag moves the bar without telling it: the dots and the line catch up when the list has
    // come to rest on a room.
    Ref<UIScrollBar> barRef(bar);
    // The handlers are stored on the bar and on the centring component and can outlive the other
    // objects they use. They therefore hold references that are tested on every call, not plain
    // pointers.
    Ref<UIScrollBarIndicator> dotsRef(indicator);
    Ref<UIHorizontallyScaleScrollBar> lineRef(progress);
    Ref<UICenterOnChild> centerRef(center);
    auto follow = [barRef, dotsRef, lineRef] {
        if (auto* d = dotsRef.Get()) d->UpdateSprite();
        if (auto* l = lineRef.Get(); l && barRef) l->SetValue(barRef->Value());
    };
    // A step of the arrows or a touch on the bar ends on the room nearest to it.
    bar->onChange.Add([follow, centerRef] {
        // Shows the new value at once; recentring then moves the list, and onFinished runs the
        // same update again when it rests.
        follow();
        if (auto* c = centerRef.Get()) c->Recenter();
    });
    // Assigned, not added: another handler set here later would replace this one, and the dots
    // would no longer follow a drag.
    center->onFinished = follow;
}

// Faint arches far behind the portals, sliding a little against the list as it glides.
void BuildParallax(GameObject* lobby, UIScrollView* view) {
    // Five arches 260 apart, from -520 to 520. They belong to the lobby's panel of depth 2, so
    // they lie behind the portals in the scroll view's panel of depth 3. The bounds of -130 and
    // 130 given to the layer are half a spacing to either side.
    GameObject* far = GameObject::Create("Far Arches", lobby->transform());
    far->SetLayer(lobby->Layer());
    for (int i = -2; i <= 2; ++i)
        Plate(far, "Arch", "frame", static_cast<float>(i) * 260, 60, 200, 520, 1, {0.55f, 0.5f, 0.9f, 0.12f});
    auto* parallax = lobby->AddComponent<UIParallax>();
    parallax->SetScrollView(view);
    parallax->layers.push_back({far->transform(), 0.25f, -130, 130});
}

// Does nothing while the game flow is unknown. Lobbies without a scene, and scenes that already
// exist, are passed over. Scenes registered here are built from empty parameters and so get the
// default background.
void RegisterLobbyScenes() {
    const auto& flow = GameContext::GameFlow();
    if (!flow) return;
    for (const auto& lobby : flow->Lobbies())
        if (lobby && lobby->Scene && !SceneManager::Exists(lobby->Scene->Name))
            SceneManager::RegisterBundleScene(lobby->Scene->Name, [] { LobbyContent::BuildLobby(Json::object()); });
}
}  // namespace

// May be called again and again: each entry is added just when it is not there yet. The scenes are
// tried anew on every call, because the flow may have been unknown the first time.
void LobbyContent::Register() {
    if (!Templates::Exists(PortalTemplate)) Templates::Register(PortalTemplate, BuildPortal);
    if (!Templates::Exists(ComingSoonTemplate)) Templates::Register(ComingSoonTemplate, BuildComingSoon);
    if (!Templates::Exists(DotTemplate)) Templates::Register(DotTemplate, BuildDot);
    if (!ContentBuilders::HasScene(SceneBuilder)) ContentBuilders::RegisterScene(SceneBuilder, BuildLobby);
    if (!ContentBuilders::HasObject(ArtBuilder)) ContentBuilders::RegisterObject(ArtBuilder, BuildPortalArt);
    RegisterLobbyScenes();
}

// The one parameter read is "background", a colour in the form ColorOf takes; without it the sky
// is a dark violet.
void LobbyContent::BuildLobby(const Json& parameters) {
    Register();
    BuildBackdrop(ColorOf(parameters.value("background", Json()), {0.10f, 0.08f, 0.20f, 1}));
    auto* root = GameObject::Create("UI Root");
    root->AddComponent<UIRoot>();
    root->AddComponent<UIPanel>();
    GameObject::Create("UI Camera", root->transform())->AddComponent<UICamera>();

    GameObject::Create("UpdateChecker")->AddComponent<UpdateChecker>();  // offers a newer version each time the lobby opens
    DebugTools::AddToScene(root->transform(), false);  // developer builds: the testers' buttons
    // Rewards are collected here too (welcome back, daily bonus): the hub must hear them.
    GameObject::Create("Economy")->AddComponent<GameEventHandler>();

    GameObject* lobby = GameObject::Create("Lobby", root->transform());
    lobby->AddComponent<UIPanel>()->SetDepth(2);
    Text(lobby, "Title", "CHOOSE A ROOM", 0, 400, 500, 70, 44, 3, {1, 0.9f, 0.5f, 1})
        ->SetEffect(UILabel::Effect::Shadow, {0, 0, 0, 0.5f}, {2, -3});

    GameObject* scroll = GameObject::Create("Scroll View", lobby->transform());
    auto* clip = scroll->AddComponent<UIPanel>();
    clip->SetDepth(3);
    clip->clipping = UIPanel::Clipping::SoftClip;
    // 540 units show one room of 360 and 90 units of the neighbour on either side, a hint that the
    // list goes on.
    clip->SetBaseClipRegion({0, -20, 540, 760});
    auto* view = scroll->AddComponent<UIScrollView>();
    view->movement = UIScrollView::Movement::Horizontal;

    GameObject* gridObject = GameObject::Create("Grid", scroll->transform());
    gridObject->transform()->SetLocalPosition({0, 20, 0});
    auto* grid = gridObject->AddComponent<UIGrid>();
    grid->arrangement = UIGrid::Arrangement::Horizontal;
    // The same constant sets the list's itemSize below and the end of the dotted path; different
    // values would break the steps and the path.
    grid->cellWidth = CellWidth;
    grid->cellHeight = kCellHeight;
    auto* center = gridObject->AddComponent<UICenterOnChild>();
    center->springStrength = 10;
    // The list's clip fills the screen, whatever its shape.
    scroll->AddComponent<FillPanelClip>()->usefulContent = gridObject->transform();

    const auto& flow = GameContext::GameFlow();
    // Counts 0 without a flow, which leaves the controls with a single stop for the coming-soon
    // arch. The count has to agree with what LobbyController puts into the grid: a portal per game
    // and one arch.
    const int rooms = flow ? static_cast<int>(flow->Games().size()) : 0;
    BuildScrollControls(lobby, view, center, rooms + 1);  // and the coming-soon arch
    BuildParallax(lobby, view);

    auto* list = lobby->AddComponent<LobbyScrollView>();
    list->clipPanel = clip;
    list->itemSize = CellWidth;

    GameObject* marker = GameObject::Create("YouAreHere", lobby->transform());
    auto* here = marker->AddComponent<YouAreHere>();
    here->camera3D = Camera::Main();
    marker->SetActive(false);  // the lobby's content shows it where it wants

    // The controller's Start builds the portals from these fields, so all of them must be set
    // before it runs.
    auto* controller = lobby->AddComponent<LobbyController>();
    controller->portalsGrid = grid;
    controller->centerOnChild = center;
    controller->portalTemplate = Templates::Prototype(PortalTemplate);
    controller->commingSoonTemplate = Templates::Prototype(ComingSoonTemplate);
    controller->pointTemplate = Templates::Prototype(DotTemplate);
}
