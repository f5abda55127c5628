/*
 * Builds popups in code: painted atlases, sprites, labels, buttons and the animator controllers
 * that show and hide them. Frame makes the view with its panel, fade bridge and animator, then Box
 * adds the backdrop and the "Content" object that callers fill with the other builders. Atlases
 * are cached by name, and the two show and hide controllers are shared statics. Depths set the
 * stacking inside a panel: backdrop 0, background 1, buttons 3, icons 4, text 5, close button 6
 * and its X 7.
 */
#include "popups/PopupLayout.h"

#include <cmath>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Atlas.h"
#include "platform/ui/UIBoxCollider.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "popups/AnimatorPopup.h"
#include "popups/IconArt.h"
#include "popups/bridges/AnimatedBridgeProperties.h"
#include "popups/bridges/PanelAlphaAnimation.h"

using namespace engine;

namespace {
// Side of a square atlas cell in pixels; the popup atlas is four cells wide and one high.
constexpr int kCell = 64;

// A rounded box with a rim, drawn into one cell of the atlas.
void Paint(std::vector<uint8_t>& px, int width, int cellX, Color fill, Color rim, bool round) {
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
            // Measured from pixel centres, so both run from -31.5 to 31.5 and the shape is
            // symmetric in its cell.
            float cx = x + 0.5f - kCell / 2.0f, cy = y + 0.5f - kCell / 2.0f;
            float d;  // distance outside the shape's edge (negative inside)
            if (round) {
                d = std::sqrt(cx * cx + cy * cy) - (kCell / 2.0f - 1);
            } else {
                // Distance to a box of half-size 31 with corner radius 14. At cx 31.5, cy 0.5, qx
                // is 14.5 and qy is -16.5, so d is 0.5, just outside; the corner pixel at 31.5,
                // 31.5 gives about 6.5.
                const float r = 14, half = kCell / 2.0f - 1;
                float qx = std::fabs(cx) - (half - r), qy = std::fabs(cy) - (half - r);
                float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
                d = std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
            }
            // Smooths the edge over one pixel: d of 0.5 or more is transparent, 0 is half covered,
            // -0.5 or less is opaque.
            float alpha = Mathf::Clamp01(0.5f - d);
            // The rim takes the five pixels inside the edge.
            Color c = d > -5 ? rim : fill;
            // Shades the box's fill but not its rim: darkening starts at row 20 and reaches 4% at
            // row 40 and 8% at row 60.
            if (!round && d <= -5) c = Color::Lerp(fill, fill * 0.92f, Mathf::Clamp01((y - 20) / 40.0f));
            // Rows span the whole atlas, four bytes a pixel: in a 256-wide atlas, x 0, y 1 of the
            // cell at 64 starts at byte (256 + 64) * 4 = 1280.
            uint8_t* p = &px[(static_cast<size_t>(y) * width + cellX + x) * 4];
            // Clamped before the cast, since converting a float outside the byte's range is
            // undefined.
            p[0] = static_cast<uint8_t>(Mathf::Clamp01(c.r) * 255);
            p[1] = static_cast<uint8_t>(Mathf::Clamp01(c.g) * 255);
            p[2] = static_cast<uint8_t>(Mathf::Clamp01(c.b) * 255);
            p[3] = static_cast<uint8_t>(alpha * 255);
        }
}

std::shared_ptr<AnimationClip> Clip(const char* name, float length, float alphaFrom, float alphaTo, float scaleFrom,
                                    float scaleTo) {
    auto clip = std::make_shared<AnimationClip>(name, length);
    clip->SetCurve("", "PanelAlphaAnimation", "alpha", AnimationCurve::EaseInOut(0, alphaFrom, length, alphaTo));
    // The path must match the name of the child made in Box. Scaling that child and not the view
    // leaves the backdrop at full size while the box grows or shrinks.
    for (const char* axis : {"m_LocalScale.x", "m_LocalScale.y"})
        clip->SetCurve("Content", "Transform", axis, AnimationCurve::EaseInOut(0, scaleFrom, length, scaleTo));
    return clip;
}

// "Show" and "Hide" on a new controller's one layer.
std::shared_ptr<AnimatorController> ShowAndHide() {
    // Done before the clips are built, as they refer to PanelAlphaAnimation by name.
    AnimatedBridgeProperties::Register();
    auto c = std::make_shared<AnimatorController>();
    auto& layer = c->AddLayer("Base Layer");
    layer.AddState("Show", Clip("Show", 0.25f, 0, 1, 0.85f, 1)).loop = 0;
    layer.AddState("Hide", Clip("Hide", 0.18f, 1, 0, 1, 0.9f)).loop = 0;
    return c;
}

std::shared_ptr<const AnimatorController> Controller() {
    // One controller serves every caller, so it is handed out as const.
    static std::shared_ptr<AnimatorController> controller = ShowAndHide();
    return controller;
}

// The same states, and "Show 1".."Show 3" / "Hide 1".."Hide 3" for popups that animate by their
// number of reward rows (the fewer rows, the quicker).
std::shared_ptr<const AnimatorController> RowController() {
    static std::shared_ptr<AnimatorController> controller = [] {
        // Starts from a fresh controller, so the row states don't end up in the one Controller
        // shares.
        auto c = ShowAndHide();
        auto& layer = c->Layers().front();
        for (int rows = 1; rows <= 3; ++rows) {
            std::string n = std::to_string(rows);
            // One row shows in 0.25 s and hides in 0.18 s, the same as the plain states; three
            // rows take 0.35 s and 0.24 s.
            layer.AddState("Show " + n, Clip(("Show " + n).c_str(), 0.2f + 0.05f * rows, 0, 1, 0.8f, 1)).loop = 0;
            layer.AddState("Hide " + n, Clip(("Hide " + n).c_str(), 0.15f + 0.03f * rows, 1, 0, 1, 0.9f)).loop = 0;
        }
        return c;
    }();
    return controller;
}

// Creates a child carrying one widget. The rect is in the parent's local units around its origin,
// and the object sits at the rect's centre: {-1000, -1000, 2000, 2000} lands on 0, 0. Fractions of
// the width and height are cut off.
template <class W> W* Place(GameObject* parent, const std::string& name, Rect r, int depth) {
    auto* go = GameObject::Create(name, parent->transform());
    go->SetLayer(PopupLayout::Layer);
    go->transform()->SetLocalPosition({r.center().x, r.center().y, 0});
    auto* w = go->AddComponent<W>();
    w->SetDimensions(static_cast<int>(r.width), static_cast<int>(r.height));
    w->SetDepth(depth);
    return w;
}

UISprite* Sliced(GameObject* parent, const std::string& name, const std::string& sprite, Rect r, int depth) {
    auto* s = Place<UISprite>(parent, name, r, depth);
    s->SetAtlas(PopupLayout::GetAtlas());
    s->SetSpriteName(sprite);
    s->SetType(UIBasicSprite::Type::Sliced);
    return s;
}

// The widget must already have its size, as Place gives it, because the collider is fitted to it
// here.
UIButton* Touchable(UIWidget* widget) {
    widget->gameObject()->AddComponent<UIBoxCollider>();
    widget->autoResizeBoxCollider = true;
    widget->ResizeCollider();
    return widget->gameObject()->AddComponent<UIButton>();
}
}  // namespace

std::shared_ptr<Atlas> PopupLayout::GetAtlas() {
    // The registry doubles as the cache: later calls return the registered atlas without painting
    // again.
    if (auto found = Atlas::Find(AtlasName)) return found;
    const int width = kCell * 4;
    std::vector<uint8_t> px(static_cast<size_t>(width) * kCell * 4);
    Paint(px, width, 0, {0.99f, 0.95f, 0.84f, 1}, {0.55f, 0.33f, 0.12f, 1}, false);
    Paint(px, width, kCell, {0.36f, 0.74f, 0.24f, 1}, {0.16f, 0.42f, 0.1f, 1}, false);
    Paint(px, width, kCell * 2, {0.87f, 0.3f, 0.22f, 1}, {0.5f, 0.12f, 0.08f, 1}, false);
    Paint(px, width, kCell * 3, {0.87f, 0.3f, 0.22f, 1}, {1, 1, 1, 1}, true);
    auto atlas = std::make_shared<Atlas>(AtlasName, std::make_shared<Texture>("popups-atlas", width, kCell, std::move(px)));
    // The corner curve ends 15 pixels in (1 of margin, 14 of radius), so a border of 20 keeps
    // corners and rim unstretched when sliced. "close" has no border because it is not drawn
    // sliced.
    const Vector4 border{20, 20, 20, 20};
    atlas->AddSprite("frame", {{0, 0, kCell, kCell}, border});
    atlas->AddSprite("button", {{kCell, 0, kCell, kCell}, border});
    atlas->AddSprite("buttonRed", {{kCell * 2, 0, kCell, kCell}, border});
    atlas->AddSprite("close", {{kCell * 3, 0, kCell, kCell}, {}});
    Atlas::Register(atlas);
    return atlas;
}

std::shared_ptr<Atlas> PopupLayout::GetIconAtlas() {
    if (auto found = Atlas::Find(IconAtlasName)) return found;
    auto atlas = IconArt::BuildAtlas(IconAtlasName);
    Atlas::Register(atlas);
    return atlas;
}

UISprite* PopupLayout::Icon(GameObject* parent, const std::string& name, const std::string& sprite, Rect rect) {
    auto* icon = Place<UISprite>(parent, name, rect, 4);
    icon->SetAtlas(GetIconAtlas());
    icon->SetSpriteName(sprite);
    return icon;
}

UISprite* PopupLayout::Sprite(GameObject* parent, const std::string& name, const std::string& sprite, Rect rect, int depth) {
    return Sliced(parent, name, sprite, rect, depth);
}

// Call after Frame, which sets the view and its animator; without them nothing changes. Plain
// "Show" and "Hide" remain available afterwards.
void PopupLayout::UseRowStates(AnimatorPopup& popup) {
    if (auto* v = popup.view.Get())
        if (auto* animator = v->GetComponent<Animator>()) animator->SetController(RowController());
}

// Returns the content object, which is where the caller's widgets go so that they scale with the
// box.
GameObject* PopupLayout::Frame(GameObject& root, AnimatorPopup& popup, Vector2 size) {
    root.SetLayer(Layer);
    auto* view = GameObject::Create("View", root.transform());
    view->SetLayer(Layer);
    // A base value: a PopupIntegrationManager that collects this panel adds its stack depth to it.
    view->AddComponent<UIPanel>()->SetDepth(100);
    view->AddComponent<PanelAlphaAnimation>();  // the show and hide clips fade the panel through it
    auto* animator = view->AddComponent<Animator>(Controller());
    // Unscaled time lets the popup animate even while game time is paused.
    animator->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    popup.view = view;
    GameObject* content = Box(*view, size);
    // The popup starts hidden, and showing it has to activate the view.
    view->SetActive(false);
    return content;
}

// Gives the target its own one-state controller, named after the clip, which must not be null.
// Every call adds another Animator, so use it once per object.
void PopupLayout::Play(GameObject& target, std::shared_ptr<AnimationClip> clip, bool loop) {
    AnimatedBridgeProperties::Register();
    auto controller = std::make_shared<AnimatorController>();
    // Copied before the clip is moved away in the next statement.
    const std::string state = clip->Name();
    controller->AddLayer("Base Layer").AddState(state, std::move(clip)).loop = loop ? 1 : 0;
    auto* animator = target.AddComponent<Animator>(controller);
    animator->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
}

GameObject* PopupLayout::Box(GameObject& view, Vector2 size) {
    // Takes every touch below the popup.
    auto* backdrop = Place<UITexture>(&view, "Backdrop", {-1000, -1000, 2000, 2000}, 0);
    backdrop->SetColor({0.02f, 0.03f, 0.08f, 0.62f});
    backdrop->gameObject()->AddComponent<UIBoxCollider>();
    backdrop->autoResizeBoxCollider = true;
    backdrop->ResizeCollider();

    auto* content = GameObject::Create("Content", view.transform());
    content->SetLayer(Layer);
    // Offset by half the size, which centres the frame on the content's origin.
    Sliced(content, "Background", "frame", {-size.x / 2, -size.y / 2, size.x, size.y}, 1);
    return content;
}

void PopupLayout::SetLayerRecursively(GameObject& root, int layer) {
    root.SetLayer(layer);
    for (Transform* child : root.transform()->Children()) SetLayerRecursively(*child->gameObject(), layer);
}

UILabel* PopupLayout::Text(GameObject* parent, const std::string& name, const std::string& text, Rect rect,
                           int fontSize, Color color, bool bold) {
    auto* label = Place<UILabel>(parent, name, rect, 5);
    label->SetFont(bold ? "Fonts/OpenSans/OpenSans-Bold" : "Fonts/OpenSans/OpenSans-Regular");
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetAlignment(UILabel::Alignment::Center);
    label->SetText(text);
    return label;
}

// The caption is a child of the button, so its rect is relative to the button's centre: a 200 by
// 80 button leaves it 172 by 68, inset 14 at the sides and 6 above and below.
UIButton* PopupLayout::Button(GameObject* parent, const std::string& name, const std::string& caption, Rect rect, bool red) {
    auto* back = Sliced(parent, name, red ? "buttonRed" : "button", rect, 3);
    auto* button = Touchable(back);
    // One line inside the rim; a caption too long for it shrinks.
    UILabel* label = Text(back->gameObject(), "Caption", caption,
                          {-rect.width / 2 + 14, -rect.height / 2 + 6, rect.width - 28, rect.height - 12}, 30, Color::white(), true);
    label->SetEffect(UILabel::Effect::Shadow, {0, 0, 0, 0.45f}, {1, -2});
    label->SetMaxLineCount(1);
    label->SetOverflow(UILabel::Overflow::ShrinkContent);
    return button;
}

UIButton* PopupLayout::CloseButton(GameObject* content, AnimatorPopup& popup, Vector2 size) {
    // The centre ends up 12 units inside the corner on both axes, so the 64-unit icon overhangs
    // the frame by 20: for a 600 by 400 popup it sits at 288, 188.
    auto* icon = Place<UISprite>(content, "Close", {size.x / 2 - 44, size.y / 2 - 44, 64, 64}, 6);
    icon->SetAtlas(GetAtlas());
    icon->SetSpriteName("close");
    auto* button = Touchable(icon);
    // Raised from Text's usual 5, which would put the X behind the icon at 6.
    Text(icon->gameObject(), "X", "X", {-24, -24, 48, 48}, 30, Color::white(), true)->SetDepth(7);
    popup.closeButton = button;
    return button;
}
