// The general popups: dialog answers, message boxes, the exit confirmation's texts and quit, the
// regeneration numbers and the application name label.
#include <cstdlib>
#include <ctime>

#include "PopupsFixture.h"
#include "framework/config/Configuration.h"
#include "game_core/flow/GameContext.h"
#include "game_core/flow/GameSettings.h"
#include "game_core/player/Player.h"
#include "platform/core/ThreadPool.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "popups/system/ApplicationNameLabel.h"
#include "popups/system/CheckInternetConnectionPopup.h"
#include "popups/system/UpdateAvailablePopup.h"
#include "popups/rewards/CoinRegenerationRates.h"
#include "popups/system/ExitConfirmationPopup.h"
#include "popups/system/MessageDefault.h"
#include "popups/system/VerifyYourAgePopup.h"

namespace {

// Drives the general popups and checks what a player would see or set off: dialog answers, label
// texts, whether a popup is still up, and the quit request. Most tests open a popup through the
// shared manager, execute a button's onClick, settle, and only then read the state, since showing
// and hiding take frames. Tests that depend on a coin balance first put settings into the static
// GameContext and a Player into the scene. TearDown clears that context again, so one test's
// settings don't reach the next.
class SystemPopupsTest : public PopupsFixture {
protected:
    // A null result means either that nothing was shown or that the popup made for this type is
    // not a P.
    template <class P> P* Open(PopupType type) {
        auto* popup = dynamic_cast<P*>(Manager().Show(type));
        Settle();
        return popup;
    }
    // Settings with a regeneration limit of 100 and the given seconds per coin while away.
    void InstallPlayer(int coins, int offlineSeconds) {
        auto json = engine::Json::parse(R"({"Coins": 0, "Golds": 0, "Bottles": 0, "GenerationOfflineTime": 0,
            "Rooms": [{"Level": 1}], "LevelUps": [{"Xp": 10, "Coin": 0, "Gold": 0, "Bonus": "None"}],
            "Features": [{"Type": "RegenLimit", "MinLevel": 1, "Default": {"Value": 100}, "Upgrades": []}]})");
        // The raw string can't take the parameter, so its 0 is replaced before the settings are
        // read from the JSON.
        json["GenerationOfflineTime"] = offlineSeconds;
        std::string error;
        auto settings = Tollgrove::Config::GameSettings::FromJson(json, &error);
        // ASSERT_ works only in a function returning void, and a failure leaves just this helper:
        // the calling test goes on.
        ASSERT_TRUE(settings) << error;
        GameContext::SetGameSettings(settings);
        auto* player = engine::GameObject::Create("Player")->AddComponent<Player>();
        player->Initialize(*settings);
        // Set after Initialize, so the requested balance is the last one written.
        player->SetCoins(coins);
    }
    void TearDown() override {
        // Background work is waited for first, so no save is still running while the context and
        // the scene are taken down.
        engine::ThreadPool::Shared().WaitIdle();  // the player's save writer
        GameContext::Clear();
        PopupsFixture::TearDown();
    }
};

// The answer is read inside the Hided handler, so a dialog that stored its result only after that
// signal would fail here.
TEST_F(SystemPopupsTest, DialogReportsOkOrCancelBeforeHided) {
    struct Case {
        bool ok;
        DialogPopup::Result expected;
    };
    for (Case c : {Case{true, DialogPopup::Result::Ok}, Case{false, DialogPopup::Result::Cancel}}) {
        auto* dialog = Open<VerifyYourAgePopup>(PopupType::VerifyYourAge);
        ASSERT_NE(dialog, nullptr);
        // Stays empty if Hided doesn't fire, which a plain Result could not tell from a Cancel.
        std::optional<DialogPopup::Result> read;
        auto sub = dialog->Hided().Subscribe([&](IPopup*, PopupType) { read = dialog->DialogResult(); });
        if (c.ok)
            dialog->okButton->onClick.Execute();
        else
            dialog->closeButton->onClick.Execute();
        Settle();
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(*read, c.expected);
    }
}

TEST_F(SystemPopupsTest, DialogAnswerIsFixedOnceHidingAndResetOnEveryShow) {
    auto* dialog = Open<VerifyYourAgePopup>(PopupType::VerifyYourAge);
    ASSERT_NE(dialog, nullptr);
    // Gets one entry per Hided signal. The same object is shown three times, so the entries end up
    // as Cancel, Ok, Cancel.
    std::vector<DialogPopup::Result> read;
    auto sub = dialog->Hided().Subscribe([&](IPopup*, PopupType) { read.push_back(dialog->DialogResult()); });
    // NO, then YES within the hide animation: still NO.
    dialog->closeButton->onClick.Execute();
    // Two frames instead of Settle, to stay inside the hide animation.
    Frames(2);
    EXPECT_FALSE(dialog->okButton->IsEnabled()) << "the buttons are off while it hides";
    // Pressed all the same: the single entry below shows that no second hide follows and that the
    // first answer stands.
    dialog->okButton->onClick.Execute();
    Settle();
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0], DialogPopup::Result::Cancel);

    // OK on one showing, then the same object shown again and dismissed without an answer.
    auto* again = Open<VerifyYourAgePopup>(PopupType::VerifyYourAge);
    ASSERT_EQ(again, dialog) << "reused from the pool";
    again->okButton->onClick.Execute();
    Settle();
    EXPECT_EQ(read.back(), DialogPopup::Result::Ok);
    Open<VerifyYourAgePopup>(PopupType::VerifyYourAge);
    // Read while the dialog is still open and nothing has been pressed: the Ok of the showing
    // before is already gone.
    EXPECT_EQ(dialog->DialogResult(), DialogPopup::Result::Cancel);
    dialog->Hide();
    Settle();
    EXPECT_EQ(read.back(), DialogPopup::Result::Cancel);
}

TEST_F(SystemPopupsTest, BackKeyOnADialogIsCancel) {
    auto* dialog = Open<VerifyYourAgePopup>(PopupType::VerifyYourAge);
    std::optional<DialogPopup::Result> read;
    auto sub = dialog->Hided().Subscribe([&](IPopup*, PopupType) { read = dialog->DialogResult(); });
    // Press and release are a frame apart, so one whole frame runs with the key down.
    engine::Input::FeedKey("escape", true);
    Frames(1);
    engine::Input::FeedKey("escape", false);
    Settle();
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, DialogPopup::Result::Cancel);
}

TEST_F(SystemPopupsTest, MessageDefaultClosesOnOk) {
    auto* box = Open<MessageDefault>(PopupType::MessageDefault);
    ASSERT_NE(box, nullptr);
    box->SetHeader("Warning");
    box->SetMessage("Not enough disk space");
    EXPECT_EQ(box->MessageLabel->Text(), "Not enough disk space");
    box->ButtonOK->onClick.Execute();
    Settle();
    EXPECT_FALSE(Manager().IsShowing());
}

// The number is the limit of 100 less the coins: 99 leaves 1 and the singular COIN, 98 leaves 2
// and the plural, 40 leaves 60.
TEST_F(SystemPopupsTest, ExitConfirmationCountsTheMissingCoins) {
    struct Case {
        int coins, offlineSeconds;
        const char* message;
    };
    for (Case c : {Case{99, 300, "YOU WILL HAVE 1 COIN"}, Case{98, 300, "YOU WILL HAVE 2 COINS"},
                   Case{40, 300, "YOU WILL HAVE 60 COINS"}}) {
        InstallPlayer(c.coins, c.offlineSeconds);
        auto* exit = Open<ExitConfirmationPopup>(PopupType::ExitConfirmation);
        ASSERT_NE(exit, nullptr);
        EXPECT_EQ(exit->Message1->Text(), c.message);
        // rfind from position 0 can match only at the very start, so this means "begins with AT".
        // The time after it comes from the clock and isn't compared.
        EXPECT_EQ(exit->Message2->Text().rfind("AT ", 0), 0u);
        exit->Hide();
        Settle();
        // Each pass creates its own Player, so the old one is destroyed and a frame run before the
        // next is made.
        engine::Destroy(Player::Instance()->gameObject());
        Frames(1);
    }
}

TEST_F(SystemPopupsTest, ExitConfirmationAtOrAboveTheLimitKeepsItsTexts) {
    // 100 coins against a limit of 100 leave nothing missing, so there is no count to write.
    InstallPlayer(100, 300);
    auto* exit = Open<ExitConfirmationPopup>(PopupType::ExitConfirmation);
    EXPECT_EQ(exit->Message1->Text(), "COME BACK SOON!");
}

TEST_F(SystemPopupsTest, AtTextIsTheLocalTimeOnATwelveHourClock) {
    auto at = [](int hour, int minute, int second) {
        std::tm t{};
        t.tm_hour = hour, t.tm_min = minute, t.tm_sec = second;
        return ExitConfirmationPopup::AtText(t);
    };
    // Hours 0 and 12 both read 12 and differ only in AM or PM; 13 becomes 01, and each part has
    // two digits.
    EXPECT_EQ(at(0, 0, 0), "AT 12:00:00 AM");
    EXPECT_EQ(at(13, 5, 9), "AT 01:05:09 PM");
    EXPECT_EQ(at(12, 0, 0), "AT 12:00:00 PM");

    // A device five hours east of UTC reads 05:00 AM for midnight UTC.
    std::string saved = getenv("TZ") ? getenv("TZ") : "";
    // Remembers whether TZ was set at all, so the restore below can remove the variable instead of
    // leaving one behind.
    bool had = getenv("TZ") != nullptr;
    // POSIX counts the offset westwards, so -5 means five hours ahead of UTC; <+05> is only the
    // zone's name.
    setenv("TZ", "<+05>-5", 1);
    tzset();
    EXPECT_EQ(ExitConfirmationPopup::LocalAtText(0), "AT 05:00:00 AM");
    if (had)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    // The C library must read TZ again, or later tests would keep the changed zone.
    tzset();
}

TEST_F(SystemPopupsTest, UpdatePopupStaysOpenAcrossPresses) {
    auto* update = Open<UpdateAvailablePopup>(PopupType::UpdateAvailable);
    ASSERT_NE(update, nullptr);
    update->updateButton->onClick.Execute();
    // The second press shows that the first left the popup open and usable; only the close button
    // ends it.
    update->updateButton->onClick.Execute();
    Settle();
    EXPECT_TRUE(update->IsShowing());
    update->closeButton->onClick.Execute();
    Settle();
    EXPECT_FALSE(Manager().IsShowing());
}

TEST_F(SystemPopupsTest, ConnectionPanelShowsAndGoesOffOnOk) {
    auto* parent = engine::GameObject::Create("Screen");
    // Set before Build, because the button below is expected on its parent's layer.
    parent->SetLayer(8);
    auto* panel = CheckInternetConnectionPopup::Build(parent->transform());
    Frames(1);
    EXPECT_FALSE(panel->gameObject()->ActiveSelf());
    EXPECT_EQ(panel->okButton->gameObject()->Layer(), 8);
    panel->Show();
    Frames(1);
    EXPECT_TRUE(panel->gameObject()->ActiveSelf());
    EXPECT_FALSE(Manager().IsShowing());  // never in the manager's list
    panel->okButton->onClick.Execute();
    // No frame runs after the press: the panel goes off at once, without a hide to wait for.
    EXPECT_FALSE(panel->gameObject()->ActiveSelf());
}

TEST_F(SystemPopupsTest, YesQuitsOnceTheHideHasEnded) {
    InstallPlayer(10, 90);
    auto* exit = Open<ExitConfirmationPopup>(PopupType::ExitConfirmation);
    exit->YesButton->onClick.Execute();
    // Still false right after the press, so the hide can play out before the game quits.
    EXPECT_FALSE(engine::Application::IsQuitting());
    Settle();
    EXPECT_TRUE(engine::Application::IsQuitting());
}

TEST_F(SystemPopupsTest, ClosingTheExitConfirmationKeepsPlaying) {
    auto* exit = Open<ExitConfirmationPopup>(PopupType::ExitConfirmation);
    exit->closeButton->onClick.Execute();
    Settle();
    // Read after Settle, when a quit tied to the end of the hide would have shown.
    EXPECT_FALSE(engine::Application::IsQuitting());
    EXPECT_FALSE(Manager().IsShowing());
}

TEST_F(SystemPopupsTest, RegenerationRatesWriteTheirNumbersWhenShown) {
    // Spawned rather than opened, because the numbers must be in place before the popup is shown.
    auto* rates = dynamic_cast<CoinRegenerationRates*>(Manager().Spawn(PopupType::CoinRegenerationRates));
    ASSERT_NE(rates, nullptr);
    rates->OnlineLimit = 7;
    rates->OfflineLimit = 5;
    rates->CoinRegenLimit = 60;
    Manager().ShowOnTop(rates, false);
    // Read straight after ShowOnTop, without a frame: the labels are written during the show
    // itself.
    EXPECT_EQ(rates->OnlineLimitLabel->Text(), "7");
    EXPECT_EQ(rates->OfflineLimitLabel->Text(), "5");
    EXPECT_EQ(rates->CoinRegenLimitLabel->Text(), "60");
}

TEST_F(SystemPopupsTest, ApplicationNameLabelFillsItsTemplate) {
    const Configuration* configuration = Configuration::Instance();
    if (!configuration) GTEST_SKIP() << "no build configuration in this run";
    std::string name = configuration->applicationNameForDialogs, upper = name;
    // The cast matters because toupper is undefined for a negative char, which a non-ASCII byte
    // can be.
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    for (bool toUpper : {false, true}) {
        auto* go = engine::GameObject::Create("Name");
        // The label goes on first, since the next component writes into the label of its own
        // object.
        auto* label = go->AddComponent<engine::UILabel>();
        go->AddComponent<ApplicationNameLabel>("WELCOME TO {0}!", toUpper);
        Frames(1);
        EXPECT_EQ(label->Text(), "WELCOME TO " + (toUpper ? upper : name) + "!");
    }
}

}  // namespace
