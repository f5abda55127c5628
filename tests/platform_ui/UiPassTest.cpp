// The UI pass: draw order by panel and widget depth, alpha down the hierarchy, clipping, anchors,
// and the update hook.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/render/UiDrawList.h"
#include "platform/ui/tweens/TweenPosition.h"
#include "platform/ui/UIPass.h"

using namespace engine;

class UiPassTest : public UiFixture {
protected:
    // Runs the pass and answers the colours drawn, one per widget (each rectangle is six vertices).
    std::vector<Color> DrawnColours() {
        UIPass::Run();
        std::vector<Color> out;
        for (const auto& b : UiDrawList::Current().Batches())
            for (size_t i = 0; i < b.vertices.size(); i += 6) out.push_back(b.vertices[i].color);
        return out;
    }
    const UiBatch& OnlyBatch() {
        UIPass::Run();
        EXPECT_EQ(UiDrawList::Current().Batches().size(), 1u);
        return UiDrawList::Current().Batches().front();
    }
    static Rect ScreenBox(const UiBatch& b) {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (auto& v : b.vertices) {
            x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
            y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
        }
        return Rect::MinMax(x0, y0, x1, y1);
    }
    static void ExpectRect(const Rect& got, const Rect& want) {
        EXPECT_NEAR(got.x, want.x, 1e-3);
        EXPECT_NEAR(got.y, want.y, 1e-3);
        EXPECT_NEAR(got.width, want.width, 1e-3);
        EXPECT_NEAR(got.height, want.height, 1e-3);
    }
};

TEST_F(UiPassTest, PanelsDrawInDepthOrderAndWidgetsInDepthOrderWithinThem) {
    const Color c1{0.1f, 0, 0, 1}, c2{0.2f, 0, 0, 1}, c3{0.3f, 0, 0, 1}, c4{0.4f, 0, 0, 1};
    auto* top = AddPanel("top", 5);
    auto* mid = AddPanel("mid", 1);
    AddRect("topWidget", top->gameObject(), {0, 0}, 10, 10, -50, c4);
    AddRect("midHigh", mid->gameObject(), {0, 0}, 10, 10, 10, c3);
    AddRect("midLow", mid->gameObject(), {0, 0}, 10, 10, 2, c2);
    AddRect("rootWidget", root, {0, 0}, 10, 10, 100, c1);
    EXPECT_EQ(DrawnColours(), (std::vector<Color>{c1, c2, c3, c4}));

    mid->AddDepth(10);  // stacked above the other panel, then back
    EXPECT_EQ(DrawnColours(), (std::vector<Color>{c1, c4, c2, c3}));
    mid->AddDepth(-10);
    EXPECT_EQ(DrawnColours(), (std::vector<Color>{c1, c2, c3, c4}));
}

TEST_F(UiPassTest, AlphaMultipliesDownFromPanelsAndParentWidgets) {
    auto* panel = AddPanel("panel", 1);
    panel->SetAlpha(0.5f);
    auto* parent = AddRect("parent", panel->gameObject(), {0, 0}, 10, 10, 0, {1, 1, 1, 0.5f});
    AddRect("child", parent->gameObject(), {0, 0}, 10, 10, 1, {1, 1, 1, 1});
    auto colours = DrawnColours();
    ASSERT_EQ(colours.size(), 2u);
    EXPECT_FLOAT_EQ(colours[0].a, 0.25f);
    EXPECT_FLOAT_EQ(colours[1].a, 0.25f);

    parent->SetAlpha(0);  // invisible widgets and their children aren't drawn
    EXPECT_TRUE(DrawnColours().empty());
    parent->SetAlpha(1);
    panel->SetAlpha(0);
    EXPECT_TRUE(DrawnColours().empty());
}

TEST_F(UiPassTest, ClippingPanelsClipTheirWidgetsAndDropWhatLiesOutside) {
    auto* clip = AddPanel("clip", 1);
    clip->clipping = UIPanel::Clipping::SoftClip;
    clip->SetBaseClipRegion({0, 0, 100, 100});
    auto* inside = AddRect("inside", clip->gameObject(), {30, 0}, 100, 20);
    auto* outside = AddRect("outside", clip->gameObject(), {300, 0}, 50, 50);
    const UiBatch& b = OnlyBatch();
    ExpectRect(b.clip, {220, 430, 100, 100});
    EXPECT_EQ(b.vertices.size(), 6u);  // only the one that overlaps the region
    EXPECT_TRUE(inside->IsVisible());
    EXPECT_FALSE(outside->IsVisible());

    // A clipping panel inside another clips to both regions.
    auto* inner = AddPanel("inner", 2, clip->gameObject());
    inner->clipping = UIPanel::Clipping::SoftClip;
    inner->SetBaseClipRegion({50, 0, 100, 40});
    AddRect("deep", inner->gameObject(), {50, 0}, 10, 10);
    UIPass::Run();
    ASSERT_EQ(UiDrawList::Current().Batches().size(), 2u);
    ExpectRect(UiDrawList::Current().Batches()[1].clip, {270, 460, 50, 40});

    // The clip region follows the panel's clip offset (a scroll view's content moving under it).
    inner->gameObject()->SetActive(false);
    clip->SetClipOffset({-250, 0});
    EXPECT_TRUE(outside->IsVisible() == false);
    clip->SetClipOffset({250, 0});
    EXPECT_TRUE(outside->IsVisible());
    EXPECT_FALSE(inside->IsVisible());
}

TEST_F(UiPassTest, AnchoredWidgetsFollowTheScreenAndOtherRects) {
    auto* frame = AddRect("frame", root, {0, 0}, 10, 10);
    frame->SetAnchor(root->transform(), 10, 20, -10, -20);  // the root panel spans the screen
    UIPass::Run();
    EXPECT_EQ(frame->Width(), 520);
    EXPECT_EQ(frame->Height(), 920);

    auto* badge = AddRect("badge", root, {0, 0}, 30, 30);
    badge->leftAnchor.Set(frame->transform(), 1, 5);  // just right of the frame, keeping its size
    badge->UpdateAnchors();
    EXPECT_EQ(badge->Width(), 30);
    EXPECT_NEAR(badge->transform()->LocalPosition().x, 260 + 5 + 15, 1e-3);

    Screen::SetSize(1080, 1920);  // same aspect: the design still fills the screen
    UIPass::Run();
    EXPECT_EQ(frame->Width(), 520);
    Screen::SetSize(720, 960);  // wider: the UI gets wider, the anchored frame with it
    UIPass::Run();
    EXPECT_EQ(frame->Width(), 700);
    Screen::SetSize(540, 960);
    UIPass::Run();

    // A position tween moves an anchored widget with its anchors, so the anchors don't pull it back.
    auto* t = TweenPosition::Begin(badge->gameObject(), 0, {0, 100, 0});
    ASSERT_NE(t, nullptr);
    UIPass::Run();
    EXPECT_NEAR(badge->transform()->LocalPosition().x, 0, 1e-3);
    EXPECT_NEAR(badge->transform()->LocalPosition().y, 100, 1e-3);
}

TEST_F(UiPassTest, WidgetsLandOnScreenThroughTheRootScaleAndThePivot) {
    auto* w = AddRect("w", root, {100, -200}, 40, 20);
    w->SetPivot(UIPivot::BottomLeft);
    ExpectRect(ScreenBox(OnlyBatch()), {370, 280, 40, 20});
    Screen::SetSize(1080, 1920);
    ExpectRect(ScreenBox(OnlyBatch()), {740, 560, 80, 40});
    Screen::SetSize(540, 960);
}

TEST_F(UiPassTest, TheUpdateHookRunsOncePerFrameBeforeDrawing) {
    struct Counting : UITexture {
        int updates = 0;
        void OnUpdate() override {
            ++updates;
            SetColor({0, 0, 1, 1});
        }
    };
    auto* go = GameObject::Create("counting", root->transform());
    auto* w = go->AddComponent<Counting>();
    Frames(3);
    EXPECT_EQ(w->updates, 3);
    auto colours = DrawnColours();
    ASSERT_EQ(colours.size(), 1u);
    EXPECT_EQ(colours[0], (Color{0, 0, 1, 1}));
}
