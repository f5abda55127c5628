// The popup driven by toolkit tweens: shown forward, hidden backward, or by itself after a while.
#include "platform/engine/GameObject.h"
#include "platform/ui/tweens/TweenScale.h"
#include "popups/Popup.h"
#include "support/EngineFixture.h"

namespace {

class TweenPopupTest : public EngineFixture {
protected:
    // The view is a child, so it can be switched off while the Popup on the root keeps running its
    // timer. It starts inactive, as it would be before a show. A count of 0 gives a popup with
    // nothing to animate.
    Popup* Make(int tweenCount) {
        auto* root = engine::GameObject::Create("TweenPopup");
        auto* view = engine::GameObject::Create("View", root->transform());
        view->SetActive(false);
        auto* popup = root->AddComponent<Popup>();
        popup->view = view;
        for (int i = 0; i < tweenCount; ++i) {
            auto* tween = engine::GameObject::Create("Part", view->transform())->AddComponent<engine::TweenScale>();
            tween->from = {0, 0, 0};
            // The lengths differ, 0.2 s and 0.3 s for two tweens, so they end at different moments
            // and a report per tween would be counted twice.
            tween->duration = 0.2f + 0.1f * i;
            popup->tweens.emplace_back(tween);
        }
        return popup;
    }
};

TEST_F(TweenPopupTest, HidesByItselfAfterShowTimeAndReportsOnce) {
    Popup* popup = Make(2);
    popup->showTime = 1;
    int hided = 0;
    auto sub = popup->Hided.Subscribe([&] { ++hided; });
    Frames(1);
    popup->Show();
    EXPECT_TRUE(popup->view->ActiveSelf());
    Seconds(0.9);
    EXPECT_TRUE(popup->IsShowing());
    Seconds(0.2);
    EXPECT_FALSE(popup->IsShowing());
    EXPECT_TRUE(popup->view->ActiveSelf()) << "the tweens play back first";
    // Longer than the slowest tween's 0.3 s, so the play back is over.
    Seconds(0.5);
    EXPECT_FALSE(popup->view->ActiveSelf());
    EXPECT_EQ(hided, 1) << "two tweens, one report";
}

TEST_F(TweenPopupTest, WithoutTweensHidingEndsAtOnce) {
    Popup* popup = Make(0);
    int hided = 0;
    auto sub = popup->Hided.Subscribe([&] { ++hided; });
    Frames(1);
    popup->Show();
    popup->Hide();
    // No frame runs after Hide: without tweens to wait for, the report and the switched-off view
    // must come from the call itself.
    EXPECT_EQ(hided, 1);
    EXPECT_FALSE(popup->view->ActiveSelf());
}

}  // namespace
