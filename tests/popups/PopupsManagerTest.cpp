// The popup manager: spawning by kind, showing now or queued, the popups on screen and their
// colliders, the held queue, the input block, the back key, the small side banner and the alerts.
#include "PopupsFixture.h"
#include "offers/banners/SideBannerSmallPopup.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Input.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Templates.h"
#include "game_core/PopupTypeExtensions.h"
#include "popups/system/MessagePopup.h"
#include "popups/PopupLayout.h"

namespace {

// Adds nothing to the banner's behaviour; it is the component that the template in SetUp puts on
// its root.
class TestSmallBanner : public SideBannerSmallPopup {};

class PopupsManagerTest : public PopupsFixture {
protected:
    // The base fixture is set up first, then the templates. The four plain kinds share the
    // fixture's Register, while the small banner needs a template of its own because it is not a
    // TestPopup. PopupType::Rater is left out here, and the unknown template test depends on that.
    void SetUp() override {
        PopupsFixture::SetUp();
        for (PopupType t : {PopupType::Shop, PopupType::Boosts, PopupType::LevelUp, PopupType::TutorialCoins})
            Register(t);
        engine::Templates::Register("SideBannerSmall", [](engine::GameObject& root) {
            auto* banner = root.AddComponent<TestSmallBanner>();
            PopupLayout::Frame(root, *banner, {100, 100});
        });
    }
    // Shows the kind at once, past the queue. The result is null when nothing was spawned or when
    // the template's popup is not a TestPopup, so use it only for the kinds registered through
    // Register.
    TestPopup* ShowNow(PopupType type) { return dynamic_cast<TestPopup*>(Manager().Show(type)); }
    // One frame with the key down and one with it up. Without the release a second call would find
    // the key still held and would not be a new press.
    void PressBackKey() {
        engine::Input::FeedKey("escape", true);
        Frames(1);
        engine::Input::FeedKey("escape", false);
        Frames(1);
    }
};

TEST_F(PopupsManagerTest, SpawnPlacesTheTemplateUnderThePopupsTransformUnshown) {
    auto* popup = Spawn(PopupType::Shop);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->transform()->Parent(), Manager().GetPopupsTransform());
    EXPECT_TRUE(popup->IsInitialized());
    // Spawning and showing are separate steps: a spawned popup is initialized, but it does not
    // count as on screen until it is passed to one of the show calls.
    EXPECT_FALSE(popup->IsShowing());
    EXPECT_FALSE(Manager().IsShowing());
}

TEST_F(PopupsManagerTest, UnknownTemplateSpawnsNothing) {
    // The capture is in place before the call, because the failed spawn must leave a log line as
    // well as return null.
    engine::Log::Capture log;
    EXPECT_EQ(Manager().Show(PopupType::Rater), nullptr);
    EXPECT_FALSE(log.Lines().empty());
    EXPECT_FALSE(Manager().IsShowing());
}

TEST_F(PopupsManagerTest, HiddenPopupGoesBackToThePoolAndIsReused) {
    auto* first = ShowNow(PopupType::Shop);
    // The show is allowed to finish before the hide starts, and the second Settle lets the hide
    // finish, since the popup goes to the pool only after that.
    Settle();
    first->Hide();
    Settle();
    EXPECT_TRUE(InPool(first));
    EXPECT_FALSE(Manager().IsShowing());
    // The same pointer comes back, so state left on a popup by its last use is still there unless
    // it is reset on spawning.
    EXPECT_EQ(Spawn(PopupType::Shop), first);
}

TEST_F(PopupsManagerTest, QueuedPopupWaitsForTheScreenAndOpensWhenItIsFree) {
    auto* shown = ShowNow(PopupType::Shop);
    auto* waiting = Spawn(PopupType::Boosts);
    Manager().ShowOnTop(waiting, true);
    EXPECT_FALSE(waiting->IsShowing());
    EXPECT_TRUE(CollidersOn(shown)) << "a queued popup leaves the screen popup's touches on";
    // The two lookups differ: this one also counts waiting popups, while GetPopup finds just those
    // already shown and so returns null for the same kind.
    EXPECT_TRUE(Manager().HasPopupInQueueOrScreen(PopupType::Boosts));
    EXPECT_EQ(Manager().GetPopup(PopupType::Boosts), nullptr);
    Settle();
    shown->Hide();
    Settle();
    EXPECT_TRUE(waiting->IsShowing());
    EXPECT_EQ(Manager().GetLastPopup(), waiting);
}

TEST_F(PopupsManagerTest, PopupOnTopTakesTheTouchesUntilItHides) {
    auto* below = ShowNow(PopupType::Shop);
    auto* queued = Spawn(PopupType::LevelUp);
    // Queued before the top popup is made, so that the unqueued show below has to overtake it.
    Manager().ShowOnTop(queued, true);
    auto* top = Spawn(PopupType::Boosts);
    Manager().ShowOnTop(top, false);
    EXPECT_TRUE(top->IsShowing());
    EXPECT_FALSE(CollidersOn(below));
    // The list runs from the bottom to the top, in the order of showing.
    EXPECT_EQ(Manager().OnScreen(), (std::vector<IPopup*>{below, top}));
    Settle();
    top->Hide();
    Settle();
    // Hiding the top popup hands the touches back to the one below, but it does not free the
    // queue: that waits until the screen is empty.
    EXPECT_TRUE(CollidersOn(below));
    EXPECT_FALSE(queued->IsShowing()) << "one popup is still on screen";
    below->Hide();
    Settle();
    EXPECT_TRUE(queued->IsShowing());
}

TEST_F(PopupsManagerTest, ShowOnTopWithoutQueueOpensEvenWhileHeldOrBlocked) {
    // Either of these two holds would keep a queued popup waiting, as the tests further down show.
    // With the queue flag false the popup ignores both.
    Manager().SetStopPopups(true);
    Manager().DisableInput();
    auto* popup = Spawn(PopupType::Shop);
    Manager().ShowOnTop(popup, false);
    EXPECT_TRUE(popup->IsShowing());
}

TEST_F(PopupsManagerTest, StopPopupsHoldsTheQueueUntilCleared) {
    Manager().SetStopPopups(true);
    auto* a = Spawn(PopupType::Shop);
    auto* b = Spawn(PopupType::Boosts);
    Manager().ShowOnTop(a, true);
    Manager().ShowOnTop(b, true);
    EXPECT_FALSE(a->IsShowing());
    // Clearing the hold opens the first waiting popup inside this call; no frame runs before the
    // checks. The second stays queued because the first now fills the screen.
    Manager().SetStopPopups(false);
    EXPECT_TRUE(a->IsShowing());
    EXPECT_FALSE(b->IsShowing()) << "first in, first out, one at a time";
    Settle();
    a->Hide();
    Settle();
    EXPECT_TRUE(b->IsShowing());
}

TEST_F(PopupsManagerTest, ShowAndClosePreviousHidesTheTopAndWaitsBehindTheQueue) {
    auto* a = ShowNow(PopupType::Shop);
    auto* b = Spawn(PopupType::Boosts);
    Manager().ShowOnTop(b, false);
    auto* queuedBefore = Spawn(PopupType::LevelUp);
    Manager().ShowOnTop(queuedBefore, true);
    auto* c = Spawn(PopupType::TutorialCoins);
    Settle();
    // The screen holds a and b, the queue holds LevelUp. This call hides the top one, b, and puts
    // c at the end of the queue: screen a, queue LevelUp, c. When a hides, LevelUp opens, and c
    // gets its turn only after LevelUp has hidden.
    Manager().ShowAndClosePreviousIfExist(c);
    Settle();
    EXPECT_FALSE(b->IsShowing());
    EXPECT_FALSE(c->IsShowing()) << "the other popup is still open";
    a->Hide();
    Settle();
    EXPECT_TRUE(queuedBefore->IsShowing());
    EXPECT_FALSE(c->IsShowing());
    queuedBefore->Hide();
    Settle();
    EXPECT_TRUE(c->IsShowing());
}

TEST_F(PopupsManagerTest, InputBlockDoesNotNestAndHoldsTheQueue) {
    // A copy, taken before the block empties the camera list, so that its size can be compared
    // once input is back.
    auto cameras = engine::UICamera::List();
    ASSERT_FALSE(cameras.empty());
    Manager().DisableInput();
    // The second call must neither count as another level nor replace the remembered cameras with
    // the list that is now empty. A single EnableInput has to undo both.
    Manager().DisableInput();
    EXPECT_TRUE(Manager().IsInputDisabled());
    EXPECT_TRUE(engine::UICamera::List().empty());
    auto* waiting = Spawn(PopupType::Shop);
    Manager().ShowOnTop(waiting, true);
    EXPECT_FALSE(waiting->IsShowing());
    Manager().EnableInput();
    EXPECT_FALSE(Manager().IsInputDisabled());
    EXPECT_EQ(engine::UICamera::List().size(), cameras.size());
    // The waiting popup opened inside EnableInput, as no frame has run since.
    EXPECT_TRUE(waiting->IsShowing());
}

TEST_F(PopupsManagerTest, InputBlockLeavesCamerasThatWereAlreadyOffAlone) {
    auto* extra = engine::GameObject::Create("OffCamera")->AddComponent<engine::UICamera>();
    // Switched off before the block begins. EnableInput may turn on only the cameras that the
    // block itself turned off, or this one would come on by mistake.
    extra->SetEnabled(false);
    Manager().DisableInput();
    Manager().EnableInput();
    EXPECT_FALSE(extra->Enabled());
}

TEST_F(PopupsManagerTest, TimedEnableRunsOnRealTimeAndSkipsDestroyedCameras) {
    auto* extra = engine::GameObject::Create("Extra")->AddComponent<engine::UICamera>();
    Manager().DisableInput();
    // The block has already switched this camera off and has to restore it later. It is gone by
    // the time the delay ends, so the restore must cope with a dead entry.
    engine::Destroy(extra->gameObject());
    Manager().EnableInput(1.0f);
    // With game time stopped, a game-time delay would never end. The block is still on after 0.9 s
    // and off after 1.1 s, so the 1 s delay counts real time.
    engine::Time::SetTimeScale(0);
    Seconds(0.9);
    EXPECT_TRUE(Manager().IsInputDisabled());
    Seconds(0.2);
    EXPECT_FALSE(Manager().IsInputDisabled());
    engine::Time::SetTimeScale(1);
}

TEST_F(PopupsManagerTest, LoadingASceneReenablesInputAndAdvancesTheQueue) {
    engine::SceneManager::Register(1, "Next", [] {});
    Manager().DisableInput();
    auto* waiting = Spawn(PopupType::Shop);
    Manager().ShowOnTop(waiting, true);
    // EnableInput is not called in this test: loading the scene alone must lift the block and let
    // the waiting popup open.
    engine::SceneManager::LoadScene(1);
    Frames(3);
    EXPECT_FALSE(Manager().IsInputDisabled());
    EXPECT_TRUE(waiting->IsShowing());
}

TEST_F(PopupsManagerTest, BackKeyHidesTheTopPopupOrAsksToLeave) {
    auto* a = ShowNow(PopupType::Shop);
    auto* b = Spawn(PopupType::Boosts);
    Manager().ShowOnTop(b, false);
    Settle();
    // Each press takes one layer: first b, then a, and with nothing left on screen the third opens
    // the exit question.
    PressBackKey();
    Settle();
    EXPECT_FALSE(b->IsShowing());
    EXPECT_TRUE(a->IsShowing());
    PressBackKey();
    Settle();
    EXPECT_FALSE(Manager().IsShowing());
    PressBackKey();
    EXPECT_NE(Manager().GetPopup(PopupType::ExitConfirmation), nullptr);
}

TEST_F(PopupsManagerTest, BackKeyTakesThePopupsOwnClosePath) {
    auto* popup = ShowNow(PopupType::Shop);
    int closeClicks = 0;
    // Counts passes through the close button's own event, which tells a back key that uses the
    // popup's close path from one that just hides the popup.
    auto sub = popup->ClickCloseButton().Subscribe([&](IPopup*) { ++closeClicks; });
    Settle();
    // A switched-off close button keeps the popup open against the back key too.
    popup->closeButton->SetIsEnabled(false);
    PressBackKey();
    Settle();
    EXPECT_TRUE(popup->IsShowing());
    EXPECT_EQ(closeClicks, 0);
    popup->closeButton->SetIsEnabled(true);
    PressBackKey();
    PressBackKey();  // during the hide: nothing more
    Settle();
    // Three presses gave one close: the first met a disabled button, the second closed the popup,
    // and the third fell into the running hide.
    EXPECT_EQ(closeClicks, 1);
    EXPECT_FALSE(popup->IsShowing());
}

TEST_F(PopupsManagerTest, ShowOnTopDuringTheHideLeavesNoStaleEntry) {
    auto* popup = ShowNow(PopupType::Shop);
    auto* queued = Spawn(PopupType::Boosts);
    Manager().ShowOnTop(queued, true);
    Settle();
    popup->Hide();
    // Two frames are enough to be inside the hide but not at its end, so the popup still counts as
    // on screen for the calls below.
    Frames(2);
    Manager().ShowOnTop(popup, true);  // queued behind the others: it's still on screen
    // The queue now holds Boosts and then Shop. Showing Shop at once must also drop its queue
    // entry and must not list it twice on screen. A leftover entry would keep QueueSize at 1 after
    // Boosts opens.
    Manager().ShowOnTop(popup, false);
    Settle();
    EXPECT_TRUE(popup->IsShowing());
    EXPECT_EQ(Manager().OnScreen().size(), 1u);
    PressBackKey();
    Settle();
    EXPECT_FALSE(popup->IsShowing());
    EXPECT_TRUE(queued->IsShowing()) << "the queue moves on";
    EXPECT_EQ(Manager().QueueSize(), 0u);
}

TEST_F(PopupsManagerTest, SmallSideBannerDoesNotCountAsOnScreen) {
    IPopup* banner = Manager().Show(PopupType::SideBannerSmall);
    ASSERT_NE(banner, nullptr);
    EXPECT_FALSE(Manager().IsShowing());
    EXPECT_EQ(Manager().GetLastPopup(), nullptr);
    // The banner is still found by kind, although it counts neither as a shown popup nor as the
    // last one.
    EXPECT_EQ(Manager().GetPopup(PopupType::SideBannerSmall), banner);
    auto* popup = Spawn(PopupType::Shop);
    Manager().ShowOnTop(popup, true);
    EXPECT_TRUE(popup->IsShowing()) << "the banner alone does not hold the queue";
    Settle();
    popup->Hide();
    Settle();
    // With only the banner left, the back key acts as if the screen were empty and asks about
    // leaving.
    PressBackKey();
    EXPECT_NE(Manager().GetPopup(PopupType::ExitConfirmation), nullptr);
}

TEST_F(PopupsManagerTest, BackKeyHidesTheBannerWhenItIsTheLastEntry) {
    auto* popup = ShowNow(PopupType::Shop);
    auto* banner = dynamic_cast<AnimatorPopup*>(Manager().Show(PopupType::SideBannerSmall));
    Settle();
    // Here a real popup is open below the banner. In that case the banner, as the newest entry, is
    // what the back key hides, and the popup stays.
    PressBackKey();
    Settle();
    EXPECT_FALSE(banner->IsShowing());
    EXPECT_TRUE(popup->IsShowing());
}

TEST_F(PopupsManagerTest, PopupShownIsNotRaisedForBannersAndTutorials) {
    std::vector<PopupType> shown;
    // The event is static and the handler refers to the vector, so the vector is declared first
    // and outlives the subscription.
    auto sub = PopupsManager::PopupShown.Subscribe([&](IPopup* p) { shown.push_back(p->GetPopupType()); });
    Manager().Show(PopupType::SideBannerSmall);
    Manager().Show(PopupType::TutorialCoins);
    Manager().Show(PopupType::Shop);
    EXPECT_EQ(shown, (std::vector<PopupType>{PopupType::Shop}));
}

TEST_F(PopupsManagerTest, DestroyOnHideDestroysInsteadOfPooling) {
    auto* popup = ShowNow(PopupType::Shop);
    popup->destroyOnHide = true;
    // The handle turns false once the object is destroyed. The raw pointer tells nothing about
    // that and must not be used after the second Settle.
    engine::Ref<TestPopup> handle(popup);
    Settle();
    popup->Hide();
    Settle();
    EXPECT_FALSE(handle);
    EXPECT_FALSE(Manager().IsShowing());
}

TEST_F(PopupsManagerTest, AlertsOfOneKindAreSpacedByFiveMinutesOfGameTime) {
    // Counts the message boxes on screen; the comparison adds 1 or 0. The alerts are never closed
    // here, so the number only grows.
    auto count = [&] {
        int n = 0;
        for (IPopup* p : Manager().OnScreen()) n += p->GetPopupType() == PopupType::MessageDefault;
        return n;
    };
    Manager().TryShowCheckDiskSpaceAlert();
    Seconds(10);
    Manager().TryShowCheckDiskSpaceAlert();
    EXPECT_EQ(count(), 1) << "the first alert came at the very start of play";
    // This makes 311 s since the first alert, past the 300 s limit, where the refused try had come
    // after only 10 s.
    Seconds(301);
    Manager().TryShowCheckDiskSpaceAlert();
    EXPECT_EQ(count(), 2);
    Manager().TryShowCheckInternetConnectionAlert(false);
    // Two calls with no time between them, right after a disk space alert, and both open: 2 + 2 =
    // 4. The spacing of one kind of alert does not hold back another.
    Manager().TryShowCheckInternetConnectionAlert(true);
    EXPECT_EQ(count(), 4);
    auto* message = dynamic_cast<MessagePopup*>(Manager().GetLastPopup());
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->HeaderLabel->Text(), "Warning");
    EXPECT_EQ(message->MessageLabel->Text(), "Check your Internet Connection");
}

TEST_F(PopupsManagerTest, StorePurchaseErrorOpensTheErrorBoxWithItsTexts) {
    Manager().ShowStorePurchaseErrorAlert();
    // The purchase error is looked up under its own kind, Error, and not as a MessageDefault box
    // like the alerts above.
    auto* message = dynamic_cast<MessagePopup*>(Manager().GetPopup(PopupType::Error));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->HeaderLabel->Text(), "Error!");
    EXPECT_EQ(message->MessageLabel->Text(), "Error processing your purchase. Please try again.");
}

}  // namespace
