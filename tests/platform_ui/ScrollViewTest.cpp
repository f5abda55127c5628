// Scroll views: dragging, the glide after a release, springing back, scroll bars, centring.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/UICenterOnChild.h"
#include "platform/ui/UIDragScrollView.h"
#include "platform/ui/UIScrollBar.h"
#include "platform/ui/UIScrollView.h"

using namespace engine;

class ScrollViewTest : public UiFixture {
protected:
    // A 200 x 200 clipped list of ten 200 x 100 rows, the first one at the top.
    void SetUp() override {
        UiFixture::SetUp();
        panel = AddPanel("list", 1);
        panel->clipping = UIPanel::Clipping::SoftClip;
        panel->SetBaseClipRegion({0, 0, 200, 200});
        view = panel->gameObject()->AddComponent<UIScrollView>();
        view->movement = UIScrollView::Movement::Vertical;
        // Row centres run from 50 down to -850, so the content spans 100 to -900, 1000 units in
        // all. The clip region spans 100 to -100, which puts the first row flush with its top and
        // leaves 800 units to scroll.
        for (int i = 0; i < 10; ++i) {
            auto* row = AddTouchable("row" + std::to_string(i), panel->gameObject(), {0, 50.0f - 100 * i}, 200, 100);
            row->gameObject()->AddComponent<UIDragScrollView>();
        }
        Frames(1);
    }
    // Grows as the content moves up, that is, as the list is scrolled towards its later rows.
    float Y() const { return view->transform()->LocalPosition().y; }
    // Drags by `dy` screen pixels a frame, `frames` times, from the middle of the list.
    void Drag(float dy, int frames, bool release = true) {
        Press({0, 0});
        float y = 0;
        // The offset adds up, so each move gives an absolute position. The release repeats the
        // last one and adds no motion of its own. With release false the touch stays down and the
        // test has to end it.
        for (int i = 0; i < frames; ++i) MoveTo({0, y += dy});
        if (release) Release({0, y});
    }
    UIPanel* panel = nullptr;
    UIScrollView* view = nullptr;
};

TEST_F(ScrollViewTest, ContentGlidesOnAfterAFlingAndComesToRest) {
    int stopped = 0;
    auto sub = view->onStoppedMoving.Subscribe([&] { ++stopped; });
    Drag(30, 4);
    float atRelease = Y();
    EXPECT_GT(atRelease, 90.0f);  // followed the finger
    // No touch is down any more, so further movement can only come from the momentum kept at the
    // release.
    Frames(10);
    float gliding = Y();
    EXPECT_GT(gliding, atRelease + 10.0f);
    Seconds(3);
    // Momentum has to reach exactly zero, not just a small value, and the stop is reported once
    // for the whole glide.
    EXPECT_EQ(view->currentMomentum, Vector3{});
    EXPECT_EQ(stopped, 1);
    float rest = Y();
    Frames(10);
    EXPECT_FLOAT_EQ(Y(), rest);
    // Moving the content keeps the clip region where it was on screen.
    EXPECT_FLOAT_EQ(panel->FinalClipRegion().y + Y(), 0.0f);
}

TEST_F(ScrollViewTest, StoppingBeforeTheReleaseDoesNotFling) {
    Drag(30, 4, false);
    Seconds(1);  // held still
    // The drag ended at 4 * 30 = 120, so releasing there adds no last jump that could count as a
    // fling.
    Release({0, 120});
    float atRelease = Y();
    Seconds(2);
    EXPECT_NEAR(Y(), atRelease, 1.0f);
}

TEST_F(ScrollViewTest, PulledPastTheTopItSpringsBack) {
    // Pulls 6 * 20 = 120 pixels down from the top. At half speed that is about -60, between the
    // two bounds below.
    Drag(-20, 6);
    EXPECT_LT(Y(), -30.0f);  // past the edge it follows at half speed
    EXPECT_GT(Y(), -70.0f);
    Seconds(2);
    EXPECT_NEAR(Y(), 0.0f, 0.05f);
}

TEST_F(ScrollViewTest, ScrollBarAndViewFollowEachOther) {
    auto* barObject = GameObject::Create("bar", root->transform());
    auto* back = AddRect("back", barObject, {0, 0}, 20, 200);
    auto* thumb = AddRect("thumb", barObject, {0, 0}, 20, 200, 1);
    auto* bar = barObject->AddComponent<UIScrollBar>();
    bar->backgroundWidget = back;
    bar->foregroundWidget = thumb;
    bar->fillDirection = UIProgressBar::FillDirection::TopToBottom;
    view->verticalScrollBar = bar;
    view->restrictWithinPanel = false;
    Frames(2);
    EXPECT_FLOAT_EQ(bar->Value(), 0.0f);
    EXPECT_NEAR(bar->BarSize(), 0.2f, 1e-4);  // 200 of 1000 units show
    // The thumb covers the visible share of its background: 0.2 * 200 = 40. Flush with the top
    // edge at 100, its centre is at 100 - 20 = 80.
    EXPECT_EQ(thumb->Height(), 40);
    EXPECT_NEAR(thumb->transform()->LocalPosition().y, 80.0f, 1e-3);  // at the top

    view->SetDragAmount(0, 1, true);
    // The amount runs from 0 at the top to 1 at the bottom, where the offset is the content less
    // the view: 1000 - 200 = 800. The bar already agrees without a frame in between.
    EXPECT_NEAR(Y(), 800.0f, 1e-2);
    EXPECT_NEAR(bar->Value(), 1.0f, 1e-4);

    bar->SetValue(0.5f);  // the player drags the bar
    // Half of the 800 scrollable units, again applied within the call.
    EXPECT_NEAR(Y(), 400.0f, 1e-2);
}

TEST_F(ScrollViewTest, CentreOnChildSpringsTheChosenChildToTheMiddle) {
    auto* strip = AddPanel("strip", 2);
    strip->clipping = UIPanel::Clipping::SoftClip;
    strip->SetBaseClipRegion({0, 0, 100, 100});
    auto* sv = strip->gameObject()->AddComponent<UIScrollView>();
    auto* content = GameObject::Create("content", strip->transform());
    std::vector<GameObject*> items;
    for (int i = 0; i < 5; ++i) items.push_back(AddRect("item" + std::to_string(i), content, {100.0f * i, 0}, 100, 100)->gameObject());
    auto* centre = content->AddComponent<UICenterOnChild>();
    GameObject* told = nullptr;
    centre->onCenter = [&](GameObject* g) { told = g; };
    Frames(1);
    // Once started, it picks the item that already lies in the middle of the clip region.
    EXPECT_EQ(centre->CenteredObject(), items[0]);

    centre->CenterOn(items[3]->transform());
    // The callback fires inside CenterOn, before the content has moved.
    EXPECT_EQ(told, items[3]);
    Seconds(3);
    // Item 3 lies at x = 300 in the strip, so the strip has to move by -300 to bring it to the
    // middle.
    EXPECT_NEAR(sv->transform()->LocalPosition().x, -300.0f, 0.05f);
    // The clip centre is in the strip's own space and has moved against the content, so it is
    // turned into a world position before it is compared with the item's.
    Vector3 middle = strip->transform()->TransformPoint({strip->FinalClipRegion().x, 0, 0});
    EXPECT_NEAR(items[3]->transform()->Position().x, middle.x, 1e-3);
}
