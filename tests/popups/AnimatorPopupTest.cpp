// Showing and hiding one popup: animations, the hide that waits for the show, pause of game time,
// the close button, forced hides.
#include "PopupsFixture.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Time.h"
#include "platform/ui/UIButton.h"

namespace {

// Adds nothing to PopupsFixture; it only gives these tests a suite name of their own.
class AnimatorPopupTest : public PopupsFixture {};

TEST_F(AnimatorPopupTest, ShowPlaysTheShowStateAndReportsItsEnd) {
    Register(PopupType::Shop);
    auto* popup = Spawn(PopupType::Shop);
    ASSERT_NE(popup, nullptr);
    // A spawned popup starts with its view switched off; showing it is what turns the view on.
    EXPECT_FALSE(popup->view->ActiveSelf());
    int showed = 0;
    // Declared after the counter, so the subscription is destroyed before the variable its
    // listener refers to.
    auto sub = popup->OnShowed.Subscribe([&](AnimatorPopup*) { ++showed; });
    Manager().ShowOnTop(popup, false);
    EXPECT_TRUE(popup->IsShowing());
    EXPECT_TRUE(popup->view->ActiveSelf());
    Frames(3);
    EXPECT_EQ(showed, 0) << "the show animation lasts a quarter second";
    Settle();
    EXPECT_EQ(showed, 1);
}

// A hide requested during the show is remembered and carried out when the show ends. Repeated
// requests collapse into one.
TEST_F(AnimatorPopupTest, HideDuringTheShowWaitsForItThenHidesOnce) {
    Register(PopupType::Shop);
    auto* popup = Spawn(PopupType::Shop);
    int hided = 0;
    // Also checks the state seen from inside the event: the popup must still count as showing when
    // its listeners run, so the flag may be cleared only after they have been told.
    auto sub = popup->Hided().Subscribe([&](IPopup*, PopupType type) {
        ++hided;
        EXPECT_EQ(type, PopupType::Shop);
        EXPECT_TRUE(popup->IsShowing()) << "listeners run before the popup reads as closed";
    });
    Manager().ShowOnTop(popup, false);
    Frames(2);
    // Both calls land in the middle of the show animation. If each were queued on its own, the
    // event would be raised twice.
    popup->Hide();
    popup->Hide();
    Frames(2);
    EXPECT_TRUE(popup->view->ActiveSelf());
    EXPECT_TRUE(engine::Time::TimeScale() > 0);
    Settle();
    // Two animations have to be waited out here, since the hide begins only after the show has
    // finished.
    Settle();
    EXPECT_EQ(hided, 1);
    EXPECT_EQ(popup->hidedCount, 1);
    EXPECT_FALSE(popup->IsShowing());
    // The hide ends with the popup back in the pool, ready to be spawned again.
    EXPECT_TRUE(InPool(popup));
}

TEST_F(AnimatorPopupTest, HideWhileHidingDoesNothingMore) {
    Register(PopupType::Shop);
    auto* popup = Spawn(PopupType::Shop);
    int hided = 0;
    auto sub = popup->Hided().Subscribe([&](IPopup*, PopupType) { ++hided; });
    Manager().ShowOnTop(popup, false);
    Settle();
    popup->Hide();
    Frames(3);
    // The first hide is still playing; this call must neither restart it nor raise a second event.
    popup->Hide();
    Settle();
    EXPECT_EQ(hided, 1);
}

// With no animator, or with an empty hide state name, there is no animation to wait for. Hide then
// has to do all its work before it returns, which is why no frames run between the call and the
// checks.
TEST_F(AnimatorPopupTest, WithoutAnimatorOrHideStateHidingEndsWithinTheCall) {
    for (bool noAnimator : {true, false}) {
        SCOPED_TRACE(noAnimator ? "no animator" : "empty hide state");
        Register(PopupType::Boosts, {.animator = !noAnimator, .pauseTime = true});
        auto* popup = Spawn(PopupType::Boosts);
        // Cleared on this one instance after spawning, so the animator is present but has no state
        // to play for the hide.
        if (!noAnimator) popup->HideAnimation.clear();
        int hided = 0;
        auto sub = popup->Hided().Subscribe([&](IPopup*, PopupType) { ++hided; });
        Manager().ShowOnTop(popup, false);
        Settle();
        EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
        popup->Hide();
        EXPECT_EQ(hided, 1);
        EXPECT_FALSE(popup->view->ActiveSelf());
        EXPECT_FALSE(popup->IsShowing());
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
        // Puts the state name back, because the popup has gone to the pool and may be handed out
        // again.
        popup->HideAnimation = "Hide";
    }
}

TEST_F(AnimatorPopupTest, PausesGameTimeWhileOpenAndStillAnimates) {
    Register(PopupType::Boosts, {.pauseTime = true});
    auto* popup = Spawn(PopupType::Boosts);
    Manager().ShowOnTop(popup, false);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    // Taken once the pause is in force. The exact comparison after Settle shows that game time did
    // not advance at all, although the show animation ran.
    double gameTime = engine::Time::GameTime();
    Settle();
    EXPECT_EQ(engine::Time::GameTime(), gameTime);
    // If the second Show took another hold on the pause, the single Hide below would release just
    // one and the time scale would stay at 0.
    popup->Show();  // shown twice, one pause holder
    popup->Hide();
    Settle();
    EXPECT_FALSE(popup->IsShowing()) << "the hide animation runs on real time";
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(AnimatorPopupTest, HideOnAClosedPopupOrForcedWithoutViewRaisesNothing) {
    Register(PopupType::Shop);
    auto* popup = Spawn(PopupType::Shop);
    int hided = 0;
    auto sub = popup->Hided().Subscribe([&](IPopup*, PopupType) { ++hided; });
    // The popup has not been shown yet, so there is nothing to close and listeners must hear
    // nothing.
    popup->Hide();
    EXPECT_EQ(hided, 0);
    EXPECT_FALSE(popup->IsShowing());
    popup->view = nullptr;
    popup->HideForce();
    EXPECT_EQ(hided, 0) << "a popup without view has nothing to close";
}

TEST_F(AnimatorPopupTest, CloseButtonReportsTheClickBeforeHiding) {
    Register(PopupType::Shop);
    auto* popup = Spawn(PopupType::Shop);
    Manager().ShowOnTop(popup, false);
    Settle();
    std::vector<std::string> order;
    auto a = popup->ClickCloseButton().Subscribe([&](IPopup*) {
        // Notes the popup's state at the moment of the click. The order of the two events alone
        // would not tell whether the popup was still open when the click was reported.
        order.push_back(popup->IsShowing() && popup->view->ActiveSelf() ? "click while open" : "click late");
    });
    auto b = popup->Hided().Subscribe([&](IPopup*, PopupType) { order.push_back("hided"); });
    // Runs the button's own click list, without any pointer input, so this passes only if the
    // popup has attached itself to its close button.
    popup->closeButton->onClick.Execute();
    Settle();
    EXPECT_EQ(order, (std::vector<std::string>{"click while open", "hided"}));
}

TEST_F(AnimatorPopupTest, ShowingAgainWhileOpenLeavesTheViewAlone) {
    Register(PopupType::Shop);
    auto* popup = Spawn(PopupType::Shop);
    int showed = 0;
    auto sub = popup->OnShowed.Subscribe([&](AnimatorPopup*) { ++showed; });
    popup->Show();
    Settle();
    // The popup is already open, so this must not replay the show animation; a replay would report
    // a second end.
    popup->Show();
    Settle();
    EXPECT_EQ(showed, 1);
    EXPECT_TRUE(popup->IsShowing());
}

// Showing a popup that is on its way out cancels the hide: no hide event is raised, its colliders
// work again, and the manager keeps the entry it already has.
TEST_F(AnimatorPopupTest, ShowDuringTheHideTakesItBack) {
    Register(PopupType::Shop);
    auto* popup = Spawn(PopupType::Shop);
    int hided = 0;
    auto sub = popup->Hided().Subscribe([&](IPopup*, PopupType) { ++hided; });
    Manager().ShowOnTop(popup, false);
    Settle();
    popup->Hide();
    Frames(2);
    EXPECT_TRUE(popup->IsHiding());
    EXPECT_FALSE(CollidersOn(popup)) << "off from the start of the hide";
    Manager().ShowOnTop(popup, false);
    EXPECT_FALSE(popup->IsHiding());
    EXPECT_TRUE(CollidersOn(popup));
    Settle();
    EXPECT_EQ(hided, 0);
    EXPECT_TRUE(popup->IsShowing());
    EXPECT_TRUE(popup->view->ActiveSelf());
    // An assert rather than an expect, as the end of the test relies on this single entry being
    // removed by one hide.
    ASSERT_EQ(Manager().OnScreen().size(), 1u) << "one entry, not two";

    // It hides normally afterwards, and the screen is free again.
    popup->Hide();
    Settle();
    EXPECT_EQ(hided, 1);
    EXPECT_FALSE(Manager().IsShowing());
    EXPECT_TRUE(Manager().OnScreen().empty());
}

TEST_F(AnimatorPopupTest, DestroyedWhileHoldingThePauseReleasesIt) {
    Register(PopupType::Boosts, {.pauseTime = true});
    auto* popup = Spawn(PopupType::Boosts);
    Manager().ShowOnTop(popup, false);
    ASSERT_EQ(engine::Time::TimeScale(), 0.0f);
    // The object goes away without Hide being called, so the popup has to give up its hold on the
    // pause during its own destruction. Otherwise game time would stand still for good.
    engine::Destroy(popup->gameObject());
    Frames(2);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(Manager().OnScreen().empty());
}

}  // namespace
