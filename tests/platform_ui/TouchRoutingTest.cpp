// Touch routing through UI cameras: who gets the notifications, in which order, and when nobody does.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/engine/Time.h"
#include "platform/ui/UIButton.h"

using namespace engine;
using Events = std::vector<std::string>;

class TouchRoutingTest : public UiFixture {};

TEST_F(TouchRoutingTest, TheHighestDepthUnderTheTouchTakesTheWholeTap) {
    auto* low = AddTouchable("low", root, {0, 0}, 100, 100, 1);
    auto* high = AddTouchable("high", root, {20, 0}, 100, 100, 5);
    // low covers x from -50 to 50 and high from -30 to 70, so 10 lies on both and -40 on low only.
    Tap({10, 0});
    EXPECT_EQ(high->events, (Events{"press", "release", "click"}));
    EXPECT_TRUE(low->events.empty());
    // Where only the lower one lies, it takes the tap.
    Tap({-40, 0});
    EXPECT_EQ(low->events, (Events{"press", "release", "click"}));
}

TEST_F(TouchRoutingTest, PanelDepthOutranksWidgetDepthAndFollowsOffsets) {
    auto* back = AddPanel("back", 0);
    auto* front = AddPanel("front", 1);
    // A widget depth of 100 in the lower panel still loses to 0 in the higher one: widget depths
    // are compared only within a panel.
    auto* inBack = AddTouchable("inBack", back->gameObject(), {0, 0}, 100, 100, 100);
    auto* inFront = AddTouchable("inFront", front->gameObject(), {0, 0}, 100, 100, 0);
    Tap({0, 0});
    EXPECT_EQ(inFront->events.size(), 3u);
    EXPECT_TRUE(inBack->events.empty());

    // The offset lifts the back panel from 0 to 10, above the front panel's 1, and the negative
    // one undoes it exactly.
    back->AddDepth(10);  // the back panel is stacked over the other
    Tap({0, 0});
    EXPECT_EQ(inBack->events.size(), 3u);
    back->AddDepth(-10);
    Tap({0, 0});
    // A plain tap leaves three events: press, release and click. Six are therefore two full taps
    // without a "double" among them.
    EXPECT_EQ(inFront->events.size(), 6u);
    EXPECT_EQ(inBack->events.size(), 3u);
}

TEST_F(TouchRoutingTest, DisabledCollidersAndObjectsAreSeenThrough) {
    auto* low = AddTouchable("low", root, {0, 0}, 100, 100, 1);
    auto* high = AddTouchable("high", root, {0, 0}, 100, 100, 5);
    // Only the collider is off; the object itself stays active. The second half switches the
    // collider back on first, so that the inactive object alone has to let the touch through.
    high->GetComponent<UIBoxCollider>()->SetEnabled(false);
    Tap({0, 0});
    EXPECT_EQ(low->events.size(), 3u);
    EXPECT_TRUE(high->events.empty());

    high->GetComponent<UIBoxCollider>()->SetEnabled(true);
    high->gameObject()->SetActive(false);
    Seconds(1);  // no double click
    Tap({0, 0});
    EXPECT_EQ(low->events.size(), 6u);
}

TEST_F(TouchRoutingTest, DisabledCamerasRouteNothingButThePressHookStillHearsTheScreen) {
    auto* target = AddTouchable("target", root, {0, 0}, 100, 100);
    std::vector<std::pair<GameObject*, bool>> heard;
    auto sub = UICamera::onPress.Subscribe([&](GameObject* g, bool down) { heard.push_back({g, down}); });

    camera->SetEnabled(false);
    // Disabling a camera takes it off the list at once, without a frame.
    EXPECT_TRUE(UICamera::List().empty());
    Tap({0, 0});
    EXPECT_TRUE(target->events.empty());
    ASSERT_EQ(heard.size(), 2u);
    // The static hook reports the press and the release even when no object was found, with null
    // as the object. Subscribers have to allow for that.
    EXPECT_EQ(heard[0], std::make_pair(static_cast<GameObject*>(nullptr), true));

    camera->SetEnabled(true);
    heard.clear();
    Tap({0, 0});
    EXPECT_EQ(target->events.size(), 3u);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0], std::make_pair(target->gameObject(), true));
    EXPECT_EQ(heard[1], std::make_pair(target->gameObject(), false));
}

TEST_F(TouchRoutingTest, ReleasingElsewhereReleasesTheObjectWithoutAClick) {
    auto* target = AddTouchable("target", root, {0, 0}, 100, 100);
    Press({0, 0});
    // Fed directly, with no move in between, so the press position and the release position are
    // all the routing sees. One frame then has to start the drag, end it and release the object.
    engine::Input::FeedMouseButton(0, false, Screen({0, 300}));
    Frames(1);
    // The touch jumped more than the drag threshold: it became a drag, not a click.
    EXPECT_EQ(target->events, (Events{"press", "dragstart", "dragend", "release"}));
}

TEST_F(TouchRoutingTest, DragGoesToThePressedObjectAndDropsOnTheOneUnderTheRelease) {
    auto* source = AddTouchable("source", root, {-100, 0}, 80, 80);
    auto* target = AddTouchable("target", root, {100, 0}, 80, 80);
    Press({-100, 0});
    // Twenty moves of 10 units, from -100 to 100.
    for (int x = -90; x <= 100; x += 10) MoveTo({static_cast<float>(x), 0});
    Release({100, 0});
    EXPECT_EQ(source->events, (Events{"press", "dragstart", "dragend", "release"}));
    // All 200 units arrive, including those covered before the touch had gone far enough to count
    // as a drag.
    EXPECT_FLOAT_EQ(source->dragged.x, 200.0f);
    // The object under the release gets the drop alone: press and release belong to the one that
    // was pressed.
    EXPECT_EQ(target->events, (Events{"drop"}));
    EXPECT_EQ(target->dropped, source->gameObject());
}

TEST_F(TouchRoutingTest, SmallWobblesStillClick) {
    auto* target = AddTouchable("target", root, {0, 0}, 100, 100);
    Press({0, 0});
    // About 2.2 units away, which stays below the drag threshold, so no drag starts and the click
    // survives.
    MoveTo({2, 1});
    Release({2, 1});
    EXPECT_EQ(target->events, (Events{"press", "release", "click"}));
}

TEST_F(TouchRoutingTest, TwoQuickClicksMakeADoubleClickAndSlowOnesDoNot) {
    auto* target = AddTouchable("target", root, {0, 0}, 100, 100);
    Tap({0, 0});
    Tap({0, 0});
    // "double" comes in addition to the second click, after it. A handler for clicks therefore
    // runs twice on a double click.
    EXPECT_EQ(target->events, (Events{"press", "release", "click", "press", "release", "click", "double"}));
    target->events.clear();
    Seconds(0.5);
    Tap({0, 0});
    EXPECT_EQ(target->events, (Events{"press", "release", "click"}));
    // The double-click time is real time: paused game time doesn't stretch it.
    Time::SetTimeScale(0);
    Seconds(0.5);
    Tap({0, 0});
    // The list also holds the tap before, so only the last entry is checked: it would be "double"
    // if the pause had stopped the click timer.
    EXPECT_EQ(target->events.back(), "click");
}

TEST_F(TouchRoutingTest, APanelsClipRegionHidesTheWidgetsOutsideItFromTouches) {
    auto* clip = AddPanel("clip", 1);
    clip->clipping = UIPanel::Clipping::SoftClip;
    clip->SetBaseClipRegion({0, 0, 100, 100});
    auto* wide = AddTouchable("wide", clip->gameObject(), {0, 0}, 300, 100);
    // The widget reaches from -150 to 150 but the region only from -50 to 50, so 120 is on the
    // first and outside the second, while 40 is inside both.
    Tap({120, 0});  // on the widget, outside the region
    EXPECT_TRUE(wide->events.empty());
    Tap({40, 0});
    EXPECT_EQ(wide->events.size(), 3u);
}

TEST_F(TouchRoutingTest, AWorldCameraBehindTheUiFillsTheLastHitPoint) {
    auto* table = GameObject::Create("table");
    auto* tableTouch = table->AddComponent<TouchRecorder>();
    auto* worldCam = GameObject::Create("main camera")->AddComponent<UICamera>();
    worldCam->eventType = UICamera::EventType::World;
    // Below the UI camera's depth, so the world is tried only where no widget takes the touch.
    worldCam->depth = -1;
    // Stands in for a ray cast into the scene. It fills the hit on each call, but only the world
    // camera gets true, so the result for other cameras is a miss.
    UICamera::worldRaycast = [&](UICamera& cam, Vector2 screen, UIRaycastHit& hit) {
        hit.object = table;
        hit.point = {screen.x / 100, 0.5f, 1.25f};
        return &cam == worldCam;
    };
    auto* button = AddTouchable("button", root, {0, 0}, 100, 100);

    Tap({200, 0});  // nothing of the UI there: the table takes it
    EXPECT_EQ(tableTouch->events, (Events{"press", "release", "click"}));
    // The point is the one from the hook: x is the screen position divided by 100, so this tap was
    // at screen x 470.
    EXPECT_FLOAT_EQ(UICamera::lastWorldPosition.x, 4.7f);
    EXPECT_FLOAT_EQ(UICamera::lastWorldPosition.z, 1.25f);

    Tap({0, 0});  // the UI camera has the higher depth
    EXPECT_EQ(button->events.size(), 3u);
    EXPECT_EQ(tableTouch->events.size(), 3u);
    // The hook is static and its lambda refers to locals of this test, so it has to be cleared
    // before they go out of scope.
    UICamera::worldRaycast = nullptr;
}

TEST_F(TouchRoutingTest, ButtonClickListsReplaceAddAndRunOnce) {
    auto* t = AddRect("button", root, {0, 0}, 100, 100);
    t->gameObject()->AddComponent<UIBoxCollider>();
    t->autoResizeBoxCollider = true;
    t->ResizeCollider();
    auto* button = t->gameObject()->AddComponent<UIButton>();
    std::vector<std::string> calls;
    UIButton* seenCurrent = nullptr;
    button->onClick.Add([&] { calls.push_back("old"); });
    // Set replaces what was in the list, so "old" never runs. Add puts later entries behind it.
    button->onClick.Set([&] {
        calls.push_back("only");
        seenCurrent = UIButton::current;
    });
    // The true makes the entry run for one click only: it is in the first round, between its
    // neighbours, and gone from the second.
    button->onClick.Add([&] { calls.push_back("once"); }, true);
    button->onClick.Add([&] { calls.push_back("again"); });

    Tap({0, 0});
    Tap({0, 0});
    EXPECT_EQ(calls, (std::vector<std::string>{"only", "once", "again", "only", "again"}));
    EXPECT_EQ(seenCurrent, button);
    // current names the button only while its click list runs, and is null again afterwards.
    EXPECT_EQ(UIButton::current, nullptr);

    button->SetIsEnabled(false);
    Tap({0, 0});
    // The disabled button adds nothing to the five calls. Once enabled, a tap adds the two lasting
    // entries, which makes seven.
    EXPECT_EQ(calls.size(), 5u);
    EXPECT_FALSE(button->IsEnabled());
    button->SetIsEnabled(true);
    Tap({0, 0});
    EXPECT_EQ(calls.size(), 7u);
}

TEST_F(TouchRoutingTest, AThrowingClickListLeavesOtherButtonsWorking) {
    auto makeButton = [&](Vector2 at) {
        auto* t = AddRect("button", root, at, 100, 100);
        t->gameObject()->AddComponent<UIBoxCollider>();
        t->autoResizeBoxCollider = true;
        t->ResizeCollider();
        return t->gameObject()->AddComponent<UIButton>();
    };
    // The two buttons cover -150 to -50 and 50 to 150, so each tap reaches one of them only.
    auto* bad = makeButton({-100, 0});
    auto* good = makeButton({100, 0});
    bad->onClick.Add([] { throw std::runtime_error("broken handler"); });
    int clicks = 0;
    good->onClick.Add([&] { ++clicks; });
    // The exception has to be caught inside the click handling. If it left Tap, the test would
    // fail here and the second tap would never happen.
    Tap({-100, 0});
    Tap({100, 0});
    EXPECT_EQ(clicks, 1);
}

TEST_F(TouchRoutingTest, ButtonsShowTheirColourStates) {
    auto* t = AddRect("button", root, {0, 0}, 100, 100, 0, Color::red());
    t->gameObject()->AddComponent<UIBoxCollider>();
    t->autoResizeBoxCollider = true;
    t->ResizeCollider();
    auto* button = t->gameObject()->AddComponent<UIButton>();
    button->pressed = Color::blue();
    button->disabledColor = Color::gray();
    Press({0, 0});
    // The touch is held down while the colour gets time to settle, so the test doesn't depend on
    // how long the change takes.
    Seconds(0.5);
    EXPECT_EQ(t->GetColor(), Color::blue());
    Release({0, 0});
    Seconds(0.5);
    // No normal colour is set on the button: it returns to the red the widget had when the button
    // was added.
    EXPECT_EQ(t->GetColor(), Color::red());
    button->SetIsEnabled(false);
    Seconds(0.5);
    EXPECT_EQ(t->GetColor(), Color::gray());
}
