// Popups that stay on screen together: panel depths by stack position, holes, the fade panel,
// and the scene cameras switched off under a full-screen popup.
#include <memory>

#include "PopupsFixture.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/UIPanel.h"
#include "popups/CameraController.h"
#include "popups/PopupsIntegrationManager.h"

namespace {

// Builds a popup stack around a fade panel. The depth tests rest on one rule: a popup at index i
// of the stack is lifted by 30 + 20 * i above its template depth.
class CoexistenceTest : public PopupsFixture {
protected:
    void SetUp() override {
        PopupsFixture::SetUp();
        // Spawn needs a registered type, so the four used by the stack tests are set up here; the
        // full-screen test adds Shop itself.
        for (PopupType t : {PopupType::ScoreRight, PopupType::ScoreLeft, PopupType::Prize, PopupType::LevelUp})
            Register(t);
        auto* fadeObject = engine::GameObject::Create("Fade");
        fade = fadeObject->AddComponent<engine::UIPanel>();
        // The fade starts switched off, so a test that finds it active knows the stack turned it
        // on.
        fadeObject->SetActive(false);
        stack = std::make_shared<PopupsIntegrationManager>(fade, nullptr);
    }
    // A popup of the stack, shown directly as the score watchers do.
    TestPopup* Open(PopupType type) {
        // Initialize comes before Show because it hands the popup the stack that Show then enters.
        // The manager's own Show is bypassed.
        auto* popup = Spawn(type);
        popup->Initialize(stack);
        popup->Show();
        return popup;
    }
    // The depth above 100, which is the panel depth in the popup template; 0 means the popup sits
    // at the depth it was built with.
    static int Offset(const TestPopup* popup) { return popup->view->GetComponent<engine::UIPanel>()->Depth() - 100; }

    engine::UIPanel* fade = nullptr;
    std::shared_ptr<PopupsIntegrationManager> stack;
};

TEST_F(CoexistenceTest, DepthsGrowWithTheStackAndHolesKeepThem) {
    auto* a = Open(PopupType::ScoreRight);
    auto* b = Open(PopupType::ScoreLeft);
    auto* c = Open(PopupType::Prize);
    // The indices 0, 1 and 2 give 30, 50 and 70. The fade lies one below the top popup, at 69, and
    // so covers the other two.
    EXPECT_EQ(Offset(a), 30);
    EXPECT_EQ(Offset(b), 50);
    EXPECT_EQ(Offset(c), 70);
    EXPECT_EQ(fade->Depth(), 69);
    Settle();
    // Hiding a popup in the middle leaves an empty slot instead of moving the ones above. The next
    // popup therefore takes index 3 and gets 30 + 60 = 90, not the free 50.
    b->Hide();
    Settle();
    EXPECT_EQ(Offset(b), 0) << "back to its template depth";
    EXPECT_EQ(Offset(a), 30);
    EXPECT_EQ(Offset(c), 70);
    auto* d = Open(PopupType::LevelUp);
    EXPECT_EQ(Offset(d), 90);
}

TEST_F(CoexistenceTest, HidingTheTopPopsTheHolesBelowItAndHidesTheFade) {
    auto* a = Open(PopupType::ScoreRight);
    auto* b = Open(PopupType::ScoreLeft);
    Settle();
    EXPECT_TRUE(fade->gameObject()->ActiveSelf());
    a->Hide();
    Settle();
    ASSERT_EQ(stack->Entries().size(), 2u);
    // The lower popup's slot stays as a null entry while something lies above it, so code that
    // walks the entries has to expect nulls.
    EXPECT_EQ(stack->Entries()[0], nullptr);
    // Removing the top also removes the null entries directly under it. Without that, the stack
    // would keep an empty slot as its top and the fade would stay on.
    b->Hide();
    Settle();
    EXPECT_TRUE(stack->Entries().empty());
    EXPECT_EQ(stack->TopPopup(), nullptr);
    EXPECT_FALSE(fade->gameObject()->ActiveSelf());
}

TEST_F(CoexistenceTest, ShowingALowerPopupAgainMovesItToTheTop) {
    auto* a = Open(PopupType::ScoreRight);
    Open(PopupType::ScoreLeft);
    // The popup leaves index 0 as a hole and enters again at index 2, which gives 30 + 40 = 70.
    // Adding that to its old lift of 30 would give 100.
    a->Show();
    EXPECT_EQ(stack->Entries().size(), 3u);
    EXPECT_EQ(stack->Entries()[0], nullptr);
    EXPECT_EQ(Offset(a), 70) << "the new depth replaces the old one";
    Settle();
    a->Hide();
    Settle();
    EXPECT_EQ(Offset(a), 0) << "back to its template depth";
    // Reused from the pool and shown twice again: still no drift.
    auto* again = Open(PopupType::ScoreRight);
    again->Show();
    Settle();
    again->Hide();
    Settle();
    EXPECT_EQ(Offset(again), 0);
}

TEST_F(CoexistenceTest, FadeClickHidesTheTopOnlyWhenItAllows) {
    auto* a = Open(PopupType::ScoreRight);
    // The flag is read at the time of the click, so changing it on the open popup is enough.
    a->settings.canBeHidedByFadePanel = false;
    Settle();
    stack->FadePanelButton_Click();
    Settle();
    EXPECT_TRUE(a->IsShowing());
    a->settings.canBeHidedByFadePanel = true;
    stack->FadePanelButton_Click();
    Settle();
    EXPECT_FALSE(a->IsShowing());
}

TEST_F(CoexistenceTest, WithoutAStackDepthsStayAsBuilt) {
    // Shown through the manager without Initialize, the popup has no stack to take a position
    // from, so its depth stays untouched.
    auto* popup = dynamic_cast<TestPopup*>(Manager().Show(PopupType::ScoreRight));
    EXPECT_EQ(Offset(popup), 0);
    Settle();
    popup->Hide();
    Settle();
    EXPECT_EQ(Offset(popup), 0);
}

TEST_F(CoexistenceTest, APopupDestroyedOnTheStackLeavesIt) {
    auto* a = Open(PopupType::ScoreRight);
    // The object is gone when this call returns, so the stack must drop its entry at once; no
    // frame runs before the check.
    engine::DestroyImmediate(a->gameObject());
    EXPECT_TRUE(stack->Entries().empty());
}

TEST_F(CoexistenceTest, FullScreenPopupSwitchesSceneCamerasOffFromShownUntilHiding) {
    Register(PopupType::Shop, {.fullScreen = true});
    auto* cameraObject = engine::GameObject::Create("Main Camera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    cameraObject->AddComponent<CameraController>();
    // One frame lets the controller start up and register its camera before the popup opens.
    Frames(1);
    auto* popup = dynamic_cast<TestPopup*>(Manager().Show(PopupType::Shop));
    EXPECT_TRUE(camera->Enabled()) << "on until the show animation has ended";
    Settle();
    EXPECT_FALSE(camera->Enabled());
    popup->Hide();
    // The cameras come back before the hide animation plays, so the scene is already drawn behind
    // the shrinking or fading popup.
    EXPECT_TRUE(camera->Enabled()) << "on again as soon as hiding starts";
    Settle();
    engine::DestroyImmediate(cameraObject);
    // The camera was destroyed just above. The call passes if the manager no longer reaches for
    // it, so the test does not read the old pointer either.
    Manager().EnableCameras(false);  // an unregistered camera is not touched
}

}  // namespace

