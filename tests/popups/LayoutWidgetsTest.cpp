// The widget, layout and render-order components: the animation bridges driven by clips, the
// layouts by screen shape, the scroll helpers, render queues, visibility and the readouts.
#include <memory>
#include <vector>

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/anim/ParticleSystemRenderer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIScrollBar.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UISprite.h"
#include "popups/bridges/AnimatedBridgeProperties.h"
#include "popups/bridges/AnimatedFillSprite.h"
#include "popups/bridges/AnimatedMaterialColor.h"
#include "popups/bridges/AnimatedPanelClip.h"
#include "popups/layout/AspectRatioPosition.h"
#include "popups/bridges/PanelAlphaAnimation.h"
#include "popups/layout/RenderQueue.h"
#include "popups/layout/SetRenderQueue.h"
#include "popups/layout/UIHorizontalScale.h"
#include "popups/layout/UIHorizontallyScaleScrollBar.h"
#include "popups/layout/UIParallax.h"
#include "popups/layout/UIRendererWidget.h"
#include "popups/layout/UIScrollBarButtons.h"
#include "popups/layout/UIScrollBarIndicator.h"
#include "popups/layout/VisibleChecker.h"
#include "popups/layout/WidgetVisibleChecker.h"
#include "popups/layout/WorldToViewport.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

// The screen size is global state that several tests change, so TearDown puts 540 x 960 back
// before the next test reads it.
class LayoutWidgetsTest : public EngineFixture {
protected:
    void TearDown() override {
        Screen::SetSize(540, 960);
        EngineFixture::TearDown();
    }
    static GameObject* Make(const char* name, Transform* parent = nullptr) { return GameObject::Create(name, parent); }
};

TEST_F(LayoutWidgetsTest, ClipsDriveTheBridgesAfterTheirAnimation) {
    // Makes the bridge fields known to the animation system by name, which must happen before the
    // clip below can write to them.
    AnimatedBridgeProperties::Register();
    GameObject* root = Make("Root");
    auto* panel = root->AddComponent<UIPanel>();
    // The region holds the centre in x and y, the width in z and the height in w. The clip bridge
    // writes only the width.
    panel->SetBaseClipRegion({3, 4, 100, 50});
    auto* alpha = root->AddComponent<PanelAlphaAnimation>();
    auto* clip = root->AddComponent<AnimatedPanelClip>();
    GameObject* bar = Make("Bar", root->transform());
    auto* sprite = bar->AddComponent<UISprite>();
    auto* fill = bar->AddComponent<AnimatedFillSprite>();
    EXPECT_EQ(sprite->FillAmount(), 1.0f) << "copied once when enabled";
    auto material = std::make_shared<Material>();
    auto* color = root->AddComponent<AnimatedMaterialColor>();
    color->material = material;
    color->colorName = "_RimColor";

    // Every curve runs over one second from 0, up to 1 or, for the clip width, up to 200. An empty
    // path addresses the object with the player, while "Bar" addresses its child.
    auto animation = std::make_shared<AnimationClip>("Open", 1.0f);
    animation->SetCurve("", "PanelAlphaAnimation", "alpha", AnimationCurve::Linear(0, 0, 1, 1));
    animation->SetCurve("", "AnimatedPanelClip", "clipX", AnimationCurve::Linear(0, 0, 1, 200));
    animation->SetCurve("Bar", "AnimatedFillSprite", "fillAmount", AnimationCurve::Linear(0, 0, 1, 1));
    animation->SetCurve("", "AnimatedMaterialColor", "color.g", AnimationCurve::Linear(0, 0, 1, 1));
    auto* player = root->AddComponent<Animation>();
    player->AddClip(animation);
    player->Play("Open");
    Seconds(0.5);
    EXPECT_NEAR(alpha->alpha, 0.5f, 0.05f);
    // Compared with the bridge's own field, not with 0.5. A bridge that ran before the animation
    // would lag a frame behind, about 0.017 at 60 frames a second, far more than this tolerance.
    EXPECT_NEAR(panel->Alpha(), alpha->alpha, 1e-6f) << "the same frame's value";
    EXPECT_NEAR(panel->BaseClipRegion().z, clip->clipX, 1e-4f);
    EXPECT_EQ(panel->BaseClipRegion().x, 3);  // centre and height stay
    EXPECT_EQ(panel->BaseClipRegion().w, 50);
    EXPECT_NEAR(sprite->FillAmount(), fill->fillAmount, 1e-6f);
    EXPECT_NEAR(material->GetColor("_RimColor").g, color->color.g, 1e-6f);
    EXPECT_EQ(material->GetColor().g, Color::white().g) << "a named colour leaves the main one";

    // Without its target a bridge does nothing.
    Destroy(sprite);
    // The fill bridge is still on the bar, but its sprite is gone. Getting through these frames is
    // the whole check.
    Frames(2);
    SUCCEED();
}

TEST_F(LayoutWidgetsTest, HorizontalScaleShrinksOnlyOnNarrowerScreens) {
    // Attached to no object; only its calculation is used here.
    UIHorizontalScale probe;
    struct Case {
        int w, h;
        float factor;
    };
    // The factor is the screen's aspect divided by 4:3 and capped at 1: 600 / 800 = 0.75, and 0.75
    // / 1.3333 = 0.5625. At 800 x 600 the quotient is exactly 1, and wider screens stay there.
    for (Case c : {Case{600, 800, 0.5625f}, Case{1600, 900, 1.0f}, Case{800, 600, 1.0f}}) {
        EXPECT_NEAR(probe.Factor(static_cast<float>(c.w) / static_cast<float>(c.h)), c.factor, 1e-4f) << c.w << "x" << c.h;
    }
    Screen::SetSize(600, 800);
    auto* scale = Make("Wide")->AddComponent<UIHorizontalScale>();
    Frames(1);
    EXPECT_NEAR(scale->transform()->LocalScale().z, 0.5625f, 1e-4f);
    // Going back to a wide screen must restore a scale of one, which works only if the scale is
    // computed afresh from the screen and not multiplied onto the last one.
    Screen::SetSize(1600, 900);
    Frames(1);
    EXPECT_EQ(scale->transform()->LocalScale(), Vector3::one()) << "followed every frame";
}

TEST_F(LayoutWidgetsTest, WidthBarClampsItsWidthButKeepsTheValue) {
    auto* sprite = Make("Bar")->AddComponent<UISprite>();
    auto* bar = sprite->gameObject()->AddComponent<UIHorizontallyScaleScrollBar>();
    bar->minXScale = 10;
    bar->maxXScale = 110;
    bar->target = sprite;
    // The width runs from the minimum to the maximum: 10 + 0.5 * (110 - 10) = 60.
    bar->SetValue(0.5f);
    EXPECT_EQ(sprite->Width(), 60);
    // Unclamped, this would give 10 + 2 * 100 = 210. The width stops at 110, but the bar goes on
    // reporting the 2 it was given.
    bar->SetValue(2);
    EXPECT_EQ(sprite->Width(), 110);
    EXPECT_EQ(bar->Value(), 2);
}

// The screen's aspect picks the entry with the smallest aspect that is not below it. If there is
// none, the object keeps the place it had.
TEST_F(LayoutWidgetsTest, AspectRatioPositionTakesTheNarrowestEntryNotBelowTheScreen) {
    auto build = [](int w, int h) {
        Screen::SetSize(w, h);
        GameObject* go = GameObject::Create("Button");
        go->SetActive(false);  // as content does: the entries are set before it wakes
        auto* p = go->AddComponent<AspectRatioPosition>();
        // Each entry holds an aspect, a position and an optional scale that is one when left out.
        // The last entry has a height of zero and must be ignored; taken as infinitely wide, it
        // would win on the 2000 x 1000 screen.
        p->positions = {{{4, 3}, {1, 0, 0}}, {{3, 2}, {2, 0, 0}, {2, 2, 2}}, {{16, 9}, {3, 0, 0}}, {{16, 9}, {4, 0, 0}}, {{1, 0}, {9, 9, 9}}};
        // A recognisable starting place, so an object that no entry matched can be told from one
        // that was moved.
        go->transform()->SetLocalPosition({7, 7, 7});
        go->SetActive(true);
        return go->transform();
    };
    // 1600 / 1000 = 1.6 lies above 3:2 and below 16:9 = 1.78, so the 16:9 position applies.
    Transform* on16by10 = build(1600, 1000);
    EXPECT_EQ(on16by10->LocalPosition(), (Vector3{4, 0, 0})) << "the later 16:9 entry replaced the first";
    EXPECT_EQ(on16by10->LocalScale(), Vector3::one());
    // 1500 / 1000 equals 3:2 exactly, and an equal aspect counts as a match.
    EXPECT_EQ(build(1500, 1000)->LocalScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(build(2000, 1000)->LocalPosition(), (Vector3{7, 7, 7})) << "wider than every entry";
}

TEST_F(LayoutWidgetsTest, ScrollBarButtonsStepByOneStepWithinTheBar) {
    GameObject* go = Make("Scroll");
    auto* bar = go->AddComponent<UIScrollBar>();
    bar->numberOfSteps = 5;
    auto* left = Make("Left")->AddComponent<UIButton>();
    auto* right = Make("Right")->AddComponent<UIButton>();
    auto* buttons = go->AddComponent<UIScrollBarButtons>();
    buttons->scrollBar = bar;
    buttons->leftButton = left;
    buttons->rightButton = right;
    // The buttons component needs a frame to start before clicks reach the bar and the step count
    // can be read from it.
    Frames(1);
    EXPECT_EQ(buttons->PartsAmount(), 5);
    // Five positions have four gaps between them, so one click moves the bar by 1 / (5 - 1) =
    // 0.25.
    EXPECT_FLOAT_EQ(buttons->PartCost(), 0.25f);
    left->OnClick();
    EXPECT_EQ(bar->Value(), 0) << "stays at the start";
    right->OnClick();
    right->OnClick();
    EXPECT_FLOAT_EQ(bar->Value(), 0.5f);
    // Four more clicks from 0.5 would reach 1.5; the bar has to stop at 1.
    for (int i = 0; i < 4; ++i) right->OnClick();
    EXPECT_FLOAT_EQ(bar->Value(), 1);
    // One part would make the step 1 / 0. The step falls back to the whole bar, so a single click
    // goes from 1 to 0.
    buttons->SetPartsAmount(1);  // no usable step: end to end
    left->OnClick();
    EXPECT_EQ(bar->Value(), 0);
}

TEST_F(LayoutWidgetsTest, IndicatorLightsTheDotOfTheValueAndTellsOnlyChanges) {
    GameObject* go = Make("Scroll");
    auto* bar = go->AddComponent<UIScrollBar>();
    std::vector<Ref<UISprite>> dots;
    for (int i = 0; i < 4; ++i) dots.emplace_back(Make("Dot", go->transform())->AddComponent<UISprite>());
    auto* indicator = go->AddComponent<UIScrollBarIndicator>();
    indicator->scrollBar = bar;
    indicator->sprites = dots;
    indicator->selectedColor = {1, 0, 0, 1};
    int changes = 0;
    // Subscribed before the first frame, so the first choice of a dot is counted along with the
    // later changes.
    auto counted = indicator->Changed.Subscribe([&] { ++changes; });
    Frames(1);
    EXPECT_EQ(indicator->CurrentSprite(), dots[0].Get());
    EXPECT_TRUE(indicator->IsFirstSpriteActive());
    struct Case {
        float value;
        int dot;
    };
    // A value of 1 has to land on the last dot, index 3, and not one past it.
    for (Case c : {Case{0.26f, 1}, Case{1, 3}, Case{0, 0}}) {
        bar->SetValue(c.value);
        EXPECT_EQ(indicator->CurrentSprite(), dots[static_cast<size_t>(c.dot)].Get()) << c.value;
    }
    EXPECT_EQ(dots[0]->GetColor(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(dots[3]->GetColor(), indicator->unselectedColor);
    // One change for the first dot chosen at the start, and one for each of the three values
    // above.
    EXPECT_EQ(changes, 4);
    bar->SetValue(0.1f);  // the same dot
    EXPECT_EQ(changes, 4);
    indicator->SetEnabled(false);
    // The bar moves to its end, but the disabled indicator must keep the first dot lit.
    bar->SetValue(1);
    EXPECT_TRUE(indicator->IsFirstSpriteActive()) << "a disabled indicator ignores the bar";
    Destroy(indicator);
    Frames(1);
    // Setting the value still raises the bar's change event, which must no longer call into the
    // destroyed indicator.
    bar->SetValue(0.5f);  // the bar's list outlives the indicator
}

TEST_F(LayoutWidgetsTest, ParallaxFollowsTheMomentumWithinItsLimits) {
    auto* view = Make("View")->AddComponent<UIScrollView>();
    auto* parallax = Make("Parallax")->AddComponent<UIParallax>();
    Transform* far = Make("Far")->transform();
    Transform* edge = Make("Edge")->transform();
    edge->SetLocalPosition({50, 1, 2});
    // Each layer names its transform, its share of the momentum, and the lowest and highest x it
    // may reach. The second one already stands at its upper limit of 50.
    parallax->layers = {{far, 0.5f, -100, 100}, {edge, 1, -50, 50}};
    Frames(1);
    EXPECT_EQ(far->LocalPosition(), Vector3{}) << "no view: nothing moves";
    parallax->SetScrollView(view);
    view->currentMomentum = {};
    Frames(1);
    EXPECT_EQ(far->LocalPosition(), Vector3{});
    // The momentum has a vertical part as well, to show that only x is followed.
    view->currentMomentum = {10, 3, 0};
    parallax->SetEnabled(true);
    engine::Engine::Step(1, 1.0 / 60.0);
    EXPECT_GT(far->LocalPosition().x, 0);
    EXPECT_EQ(far->LocalPosition().y, 0);
    // Pushed to the right, this layer is held at 50, and its y and z must survive the update.
    EXPECT_EQ(edge->LocalPosition(), (Vector3{50, 1, 2})) << "held at its maximum";
}

TEST_F(LayoutWidgetsTest, RenderQueuesFollowThePanelAndTheParticleRenderer) {
    GameObject* ui = Make("Panel");
    auto* panel = ui->AddComponent<UIPanel>();
    panel->startingRenderQueue = 3000;
    GameObject* coin = Make("Coin", ui->transform());
    auto shared = std::make_shared<Material>();
    auto* renderer = coin->AddComponent<MeshRenderer>(Mesh::Cylinder(), shared);
    auto* widget = coin->AddComponent<UIRendererWidget>();
    // The drawn queue is the panel's starting queue plus this value: 3000 + 2 = 3002.
    widget->rendererQueueAdditionalValue = 2;
    Frames(1);
    EXPECT_EQ(renderer->SharedMaterial()->RenderQueue(), 3002);
    auto first = widget->OwnMaterial();
    Frames(3);
    // The widget draws with its own copy of the material. Holding on to the same pointer over
    // several frames shows that the copy is not rebuilt each time.
    EXPECT_EQ(widget->OwnMaterial(), first) << "remade only on a change";
    panel->startingRenderQueue = 3100;
    Frames(1);
    EXPECT_NE(widget->OwnMaterial(), first);
    EXPECT_EQ(renderer->SharedMaterial()->RenderQueue(), 3102);
    // Compared with a freshly made material, so the check does not depend on what the default
    // queue is. Other renderers using the shared material keep their order.
    EXPECT_EQ(shared->RenderQueue(), Material().RenderQueue()) << "the shared material is left alone";

    GameObject* burst = Make("Burst");
    // Built while inactive, so the queue and the flag are in place before the setter wakes and
    // applies them.
    burst->SetActive(false);
    burst->AddComponent<ParticleSystem>();
    auto glow = std::make_shared<Material>("Unlit/Additive");
    burst->AddComponent<ParticleSystemRenderer>()->SetSharedMaterial(glow);
    auto* setter = burst->AddComponent<SetRenderQueue>();
    setter->renderQueue = 3200;
    // In this mode the queue is written into the shared material itself, so everything drawn with
    // it moves along.
    setter->useSharedMaterial = true;
    burst->SetActive(true);
    Frames(1);
    EXPECT_EQ(glow->RenderQueue(), 3200);
    // Switching to an own material gives the renderer a copy with queue 3300, while the shared one
    // keeps the 3200 written before.
    setter->Set(false, 3300);
    EXPECT_EQ(burst->GetComponent<ParticleSystemRenderer>()->SharedMaterial(), setter->OwnMaterial());
    EXPECT_EQ(setter->OwnMaterial()->RenderQueue(), 3300);
    EXPECT_EQ(glow->RenderQueue(), 3200);

    GameObject* floor = Make("Floor");
    floor->SetActive(false);
    auto* floorRenderer = floor->AddComponent<MeshRenderer>(Mesh::Box(), shared);
    floor->AddComponent<RenderQueue>()->query = 1990;
    floor->SetActive(true);
    // Checked without running a frame: the queue must be applied as soon as the object becomes
    // active.
    EXPECT_EQ(floorRenderer->GetMaterial()->RenderQueue(), 1990);
}

TEST_F(LayoutWidgetsTest, VisibilityByPositionAndByTheToolkit) {
    GameObject* portal = Make("Portal");
    GameObject* child = Make("Halo", portal->transform());
    auto* checker = portal->AddComponent<VisibleChecker>();
    checker->minX = -1;
    checker->maxX = 1;
    // The checker switches this child and not its own object, so it keeps running and can turn the
    // child on again.
    checker->child = child;
    struct Case {
        float x;
        bool active;
    };
    // Both limits belong to the visible range, so -1 and 1 count as inside. The return to 0 after
    // 1.01 shows that a hidden child comes back.
    for (Case c : {Case{-1, true}, Case{1, true}, Case{1.01f, false}, Case{0, true}, Case{-3, false}}) {
        portal->transform()->SetPosition({c.x, 0, 0});
        Frames(1);
        EXPECT_EQ(child->ActiveSelf(), c.active) << c.x;
        EXPECT_EQ(checker->Active(), c.active);
    }

    GameObject* root = Make("UI Root");
    root->AddComponent<UIRoot>();
    root->AddComponent<UIPanel>();
    GameObject* frame = Make("Frame", root->transform());
    frame->AddComponent<UISprite>()->SetDimensions(100, 100);
    GameObject* shine = Make("Shine", root->transform());
    // The switched object is a sibling of the frame, so its own active flag changes only through
    // the checker.
    frame->AddComponent<WidgetVisibleChecker>()->child = shine;
    Frames(5);
    EXPECT_TRUE(shine->ActiveSelf());
    // The sprite stays active and in place; only its alpha makes the toolkit treat it as not
    // visible.
    frame->GetComponent<UISprite>()->SetAlpha(0);
    Frames(5);
    EXPECT_FALSE(shine->ActiveSelf()) << "a transparent widget is not drawn";
}

TEST_F(LayoutWidgetsTest, TheReadoutTakesTheMainCameraWhenNoneIsSet) {
    GameObject* marker = Make("Marker");
    auto* readout = marker->AddComponent<WorldToViewport>();
    // Without a camera the readout must return an empty line instead of failing.
    EXPECT_EQ(readout->Line(), "") << "no camera at all";
    GameObject* eye = Make("Main Camera");
    eye->SetTag("MainCamera");
    auto* camera = eye->AddComponent<Camera>();
    eye->transform()->SetPosition({0, 0, -10});
    // The marker is at the origin, straight ahead of a camera at z = -10, so it appears in the
    // middle of the view, at 0.5 on both axes. No frame runs in between, so the camera is looked
    // up during the call.
    EXPECT_EQ(readout->Line(), "(0.5000, 0.5000)");
    EXPECT_EQ(readout->cameraCached.Get(), camera);
}

}  // namespace
