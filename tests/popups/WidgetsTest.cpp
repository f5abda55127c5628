// The game's labels and buttons: integer labels, presenter labels, the label mirror, the button
// base, the click / double-click / long-press detector and the count-down label.
#include "PopupsFixture.h"
#include "game_core/table/NextInTimer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/ui/UIButton.h"
#include "popups/widgets/Button.h"
#include "popups/widgets/CountDownLabel.h"
#include "popups/widgets/Label.h"
#include "popups/widgets/PrizePresenterLabel.h"
#include "popups/widgets/UIButtonEvents.h"
#include "popups/widgets/UILabelCopy.h"

namespace {

using Tollgrove::UI::Buttons::Button;
using Tollgrove::UI::Buttons::UIButtonEvents;

// Opens the protected setters for the tests and counts how often the creation step runs. The
// override still calls the base, which does the real work.
class OpenLabel : public Label {
public:
    using Label::SetValueWithoutUI;
    using Label::SetValueWithUI;
    int created = 0;
    void Recreate() { OnCreated(); }
    engine::UILabel* Ui() const { return uiLabel.Get(); }

protected:
    void OnCreated() override {
        ++created;
        Label::OnCreated();
    }
};

// The toolkit label goes on first, because the component added after it looks for a label on its
// own object while it is being created.
template <class T> T* WithLabel(const char* name = "Label") {
    auto* go = engine::GameObject::Create(name);
    go->AddComponent<engine::UILabel>();
    return go->AddComponent<T>();
}

class WidgetsTest : public EngineFixture {};

TEST_F(WidgetsTest, IntegerLabelShowsItsValueAndSkipsUnchangedText) {
    auto* label = WithLabel<OpenLabel>();
    EXPECT_EQ(label->GetValue(), 0);
    // No frame has run yet, so the creation step itself wrote the 0.
    EXPECT_EQ(label->Ui()->Text(), "0");
    label->SetValueWithUI(1234);
    EXPECT_EQ(label->Ui()->Text(), "1234");
    // A marker text: any write to the label would replace it, which shows that SetValueWithoutUI
    // changes the number alone.
    label->Ui()->SetText("touched");
    label->SetValueWithoutUI(7);
    EXPECT_EQ(label->GetValue(), 7);
    EXPECT_EQ(label->Ui()->Text(), "touched");
    // Runs the creation step a second time, after the one in AddComponent. The value must stay 7
    // and not be reset to the starting 0.
    label->Recreate();
    EXPECT_EQ(label->GetValue(), 7) << "the creation step caches once";
    EXPECT_EQ(label->created, 2);
}

TEST_F(WidgetsTest, PrizePresenterShowsZeroWithoutPlayer) {
    auto* label = WithLabel<PrizePresenterLabel>();
    label->Present = {"Toys", Tollgrove::Enums::Sort::Red};
    // The test creates no Player to count prizes for, and the label has to show 0 instead of
    // failing.
    label->UpdateValue();
    EXPECT_EQ(label->GetValue(), 0);
}

TEST_F(WidgetsTest, LabelCopyMirrorsItsTarget) {
    auto* source = engine::GameObject::Create("Source")->AddComponent<engine::UILabel>();
    auto* copy = engine::GameObject::Create("Copy")->AddComponent<UILabelCopy>();
    copy->target = source;
    source->SetText("42 COINS");
    // Called by hand, so the copy is checked without running a frame. The mirror is itself a
    // label, which is why its own text is read.
    copy->OnUpdate();
    EXPECT_EQ(copy->Text(), "42 COINS");
}

class CountingButton : public Button {
public:
    int clicks = 0;
    void Click() override {
        Button::Click();
        ++clicks;
    }
};

TEST_F(WidgetsTest, ButtonBindsAnInactiveChildButtonToItsOverride) {
    auto* root = engine::GameObject::Create("Root");
    auto* child = engine::GameObject::Create("Child", root->transform());
    auto* toolkit = child->AddComponent<engine::UIButton>();
    // The child is inactive before the button is added, so the search for a toolkit button must
    // include inactive children.
    child->SetActive(false);
    auto* button = root->AddComponent<CountingButton>();
    toolkit->onClick.Execute();
    EXPECT_EQ(button->clicks, 1) << "no animator and no sound: only the subclass acts";
    // One entry in the list means the button bound itself once; a second binding would double each
    // click.
    EXPECT_EQ(toolkit->onClick.Size(), 1u);
}

class EventsTest : public EngineFixture {
protected:
    // The three events write into one log, so the tests see the order and the number of reports.
    // The frame at the end lets the component start before the first input.
    void SetUp() override {
        EngineFixture::SetUp();
        events = engine::GameObject::Create("Events")->AddComponent<UIButtonEvents>();
        subs += events->Click.Subscribe([this] { log.push_back("click"); });
        subs += events->DoubleClick.Subscribe([this] { log.push_back("double"); });
        subs += events->LongPress.Subscribe([this] { log.push_back("long"); });
        Frames(1);
    }
    UIButtonEvents* events = nullptr;
    std::vector<std::string> log;
    // Declared after the log and so destroyed before it, since the handlers write to the log.
    engine::SubscriptionSet subs;
};

TEST_F(EventsTest, OneClickIsReportedAfterTheDoubleClickWindow) {
    events->OnClick();
    Seconds(0.15);
    EXPECT_TRUE(log.empty());
    // That makes 0.2 s after the click. The report falls between 0.15 s and here, because the
    // detector first has to rule out a second click.
    Seconds(0.05);
    EXPECT_EQ(log, (std::vector<std::string>{"click"}));
}

TEST_F(EventsTest, DoubleClickReplacesTheClick) {
    events->OnClick();
    Seconds(0.1);
    events->OnClick();
    // A double click arrives as two clicks followed by this call. It must drop the pending click,
    // and the 0.5 s wait below proves that no late one appears.
    events->OnDoubleClick();
    EXPECT_EQ(log, (std::vector<std::string>{"double"}));
    Seconds(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"double"}));
}

TEST_F(EventsTest, HoldingReportsOneLongPressPerPress) {
    events->OnPress(true);
    Seconds(0.95);
    EXPECT_TRUE(log.empty());
    // From 0.95 s to 1.05 s, across the limit for a long press. The press is then held for 2 s
    // more without a second report.
    Seconds(0.1);
    Seconds(2);
    EXPECT_EQ(log, (std::vector<std::string>{"long"}));
}

TEST_F(EventsTest, PressDuringAPendingClickIsTimedAfterTheClick) {
    events->OnClick();
    events->OnPress(true);
    Seconds(0.2);
    EXPECT_EQ(log, (std::vector<std::string>{"click"}));
    // 1.1 s since the press, but at most 0.95 s since the click was reported. Timed from the
    // press, the long press would already be in the log; the next 0.15 s bring it past 1 s from
    // the report.
    Seconds(0.9);
    EXPECT_EQ(log.size(), 1u) << "the hold started when the click was reported";
    Seconds(0.15);
    EXPECT_EQ(log, (std::vector<std::string>{"click", "long"}));
}

TEST_F(EventsTest, NothingIsReportedWhileGameTimeIsPaused) {
    engine::Time::SetTimeScale(0);
    events->OnClick();
    events->OnPress(true);
    // Far longer than both the click window and the long press limit, so either timer would have
    // fired if it ran on real time.
    Seconds(2);
    EXPECT_TRUE(log.empty());
    engine::Time::SetTimeScale(1);
}

// Uses the popup fixture, because the label has to close the popup it sits in.
class CountDownTest : public PopupsFixture {};

TEST_F(CountDownTest, ShowsTheSecondsAndClosesItsPopupAtZero) {
    engine::Templates::Register("OutOfCoins", [](engine::GameObject& root) {
        auto* popup = root.AddComponent<TestPopup>();
        popup->type = PopupType::OutOfCoins;
        auto* view = engine::GameObject::Create("View", root.transform());
        popup->view = view;
        auto* label = engine::GameObject::Create("Timer", view->transform());
        label->AddComponent<engine::UILabel>();
        label->AddComponent<CountDownLabel>();
        // Switched off last, after the label is complete. Showing the popup turns the view on, and
        // only then is the label looked up below.
        view->SetActive(false);
    });
    auto* popup = dynamic_cast<TestPopup*>(Manager().Show(PopupType::OutOfCoins));
    ASSERT_NE(popup, nullptr);
    auto* text = popup->view->GetComponentInChildren<engine::UILabel>();
    int hided = 0;
    auto sub = popup->Hided().Subscribe([&](IPopup*, PopupType) { ++hided; });
    struct Case {
        int seconds;
        const char* text;
    };
    // The seconds are padded to two digits but never split into minutes: 7 gives 00:07 and 125
    // gives 00:125. A negative time empties the label.
    for (Case c : {Case{7, "00:07"}, Case{125, "00:125"}, Case{-1, ""}}) {
        NextInTimer::OnRefreshTime.Raise(c.seconds);
        EXPECT_EQ(text->Text(), c.text);
    }
    NextInTimer::OnRefreshTime.Raise(0);
    // The second zero reaches a popup that is already closing and must not close it again. No
    // frame runs before the check, so the single report came from within the first raise.
    NextInTimer::OnRefreshTime.Raise(0);
    EXPECT_EQ(hided, 1);
    EXPECT_EQ(text->Text(), "00:00");
}

}  // namespace
