/*
 * Runs the application start from the consent gate to the lobby and checks what it leaves behind:
 * live managers, stored preferences, session events, the save file and greeting popups.
 * StartupTest makes the managers by hand and calls Initialize itself, except for one test that
 * boots the whole game. ConsentGateTest leaves that call to the gate and reads the application
 * manager's flag to see whether the gate let the game start. Stored preferences outlive an engine
 * reset, so one test can play several launches in a row.
 */
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "framework/startup/ApplicationManager.h"
#include "framework/Dispatcher.h"
#include "app/GameBoot.h"
#include "framework/persistence/JSONDataSerializer.h"
#include "framework/startup/LoadingScreen.h"
#include "framework/persistence/PersistenceManager.h"
#include "framework/startup/QualityManager.h"
#include "framework/ResourcesManager.h"
#include "framework/startup/ScenesManager.h"
#include "framework/content/DownloadManager.h"
#include "framework_startup/StartupFixture.h"
#include "game_core/DateTime.h"
#include "game_core/flow/GameContext.h"
#include "game_core/player/Player.h"
#include "platform/physics/Physics.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/Input.h"
#include "platform/engine/RunReport.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/sdk/AnalyticsService.h"
#include "popups/greetings/DailyBonusPopup.h"
#include "popups/system/DialogPopup.h"
#include "popups/PopupTemplates.h"
#include "popups/PopupsManager.h"
#include "services/analytics/Analytic.h"
#include "services/GDPRConsentPopup.h"
#include "services/PrivacyPolicyManager.h"
#include "support/RecordingAnalytic.h"

namespace {

using PopupType = Tollgrove::Enums::PopupType;
using Data = PrivacyPolicyManager::PrivacyPolicyData;

int FirstInteractions() {
    int n = 0;
    // An event without the "event" field reads as an empty name and is skipped, not treated as an
    // error.
    for (const auto& event : engine::AnalyticsService::Accepted())
        if (event.value("event", "") == "first_interaction") ++n;
    return n;
}

Data StoredConsent() {
    std::string text = PersistenceManager::GetString(PrivacyPolicyManager::PRIVACY_POLICY_DATA_KEY, "");
    // An absent record gives a default Data without parsing, since empty text is not valid JSON.
    return text.empty() ? Data{} : JSONDataSerializer().Deserialize<Data>(text);
}

// Writes the record an earlier launch would have left, but with no consent log. Call it before
// StartGate, since the gate decides from the stored record what to ask.
void StoreConsent(bool age, bool consent) {
    Data data;
    data.AgeVerification = age;
    data.GDPRConsent = consent;
    PersistenceManager::SetString(PrivacyPolicyManager::PRIVACY_POLICY_DATA_KEY, JSONDataSerializer().Serialize(data, Formatting::None));
}

class StartupTest : public StartupFixture {
protected:
    void TearDown() override {
        // The flag is static and would carry over into later tests, where the consent gate has to
        // wait for real clicks.
        PrivacyPolicyManager::AnswerForThePlayer = false;
        engine::RunReport::Clear();
        StartupFixture::TearDown();
    }
    // The managers Initialize talks to, on the build's own configuration.
    ApplicationManager* MakeManagers() {
        // Initialize is left to the caller, so a test can subscribe or set state between making
        // the managers and starting them.
        engine::GameObject::Create("ResourcesManager")->AddComponent<ResourcesManager>();
        MakeSceneManagers();
        engine::GameObject::Create("Player")->AddComponent<Player>();
        auto* application = engine::GameObject::Create("ApplicationManager")->AddComponent<ApplicationManager>();
        Frames(1);
        return application;
    }
};

TEST_F(StartupTest, BootPassesTheGateAndOpensTheLobby) {
    PrivacyPolicyManager::AnswerForThePlayer = true;  // as a headless run does
    engine::Log::Capture capture;
    GameBoot::Start();
    // Start returns before the lobby is open. The instance is fetched anew on each frame and
    // checked for null, as it may not exist yet.
    ASSERT_TRUE(FramesUntil([] {
        auto* scenes = ScenesManager::Instance();
        return scenes && !scenes->IsLoading() && scenes->IsLobby();
    }));
    // InstallFlow isn't called in this test: the boot uses the game's own configuration, whose
    // lobby scene is "Lobby" and not the fixture's "Lobby1".
    EXPECT_EQ(ActiveScene(), "Lobby");
    // Every listed manager exists once, bearing its template's name.
    EXPECT_EQ(ApplicationManager::Instance()->gameObject()->TemplateName(), "ApplicationManager");
    // The element type is spelled out so that pointers to unrelated manager classes convert to
    // their common base.
    for (engine::Behaviour* manager : std::vector<engine::Behaviour*>{
             ResourcesManager::Instance(), ScenesManager::Instance(), LoadingScreen::Instance(), DownloadManager::Instance(),
             Player::Instance(), PopupsManager::Instance(), PrivacyPolicyManager::Instance(), QualityManager::Instance()})
        ASSERT_NE(manager, nullptr);
    // A second player object would leave Instance() non-null and pass the loop above, so the
    // objects themselves are counted.
    EXPECT_EQ(engine::Engine::FindObjectsOfType<Player>().size(), 1u);
    EXPECT_TRUE(Dispatcher::InstanceExists());  // kept with the managers into the room
    EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
    EXPECT_EQ(engine::Application::SleepTimeout(), engine::SleepTimeout::NeverSleep);

    ApplicationManager* application = ApplicationManager::Instance();
    EXPECT_TRUE(application->Initialized());
    EXPECT_TRUE(application->SessionStatus());
    EXPECT_NE(application->PushManager(), nullptr);
    EXPECT_NE(application->BundlesProvider(), nullptr);
    EXPECT_FALSE(LoadingScreen::Instance()->State());

    // Answering for the player still goes through the stored record: both answers are written,
    // with one log entry.
    Data consent = StoredConsent();
    EXPECT_TRUE(consent.AgeVerification);
    EXPECT_TRUE(consent.GDPRConsent);
    ASSERT_TRUE(consent.GDPRConsentLog.has_value());
    EXPECT_EQ(consent.GDPRConsentLog->size(), 1u);
    EXPECT_EQ(PersistenceManager::GetInt("wasStart", 0), 1);
    EXPECT_EQ(PersistenceManager::GetInt(QualityManager::WAS_DEFAULT_SETTINGS_KEY, 0), 1);
    EXPECT_EQ(Player::Instance()->Statistic().LaunchNumber(), 1);
}

TEST_F(StartupTest, InitializeRunsOnceAndInOrder) {
    ApplicationManager* application = MakeManagers();
    std::vector<std::string> seen;
    engine::SubscriptionSet subscriptions;
    // Both events fire inside Initialize, so the handlers have to be in place before the call.
    subscriptions += application->SessionStart.Subscribe([&] {
        seen.push_back(std::string("session analytics=") + (Analytic::IsStarted() ? "1" : "0") +
                       " wasStart=" + std::to_string(PersistenceManager::GetInt("wasStart", 0)) +
                       " player=" + (Player::Instance()->Info ? "1" : "0") +
                       " loading=" + (ScenesManager::Instance()->IsLoading() ? "1" : "0"));
    });
    subscriptions += ScenesManager::Instance()->LevelStartLoading.Subscribe([&] {
        seen.push_back(std::string("scene preload=") + (application->BundlesProvider() ? "1" : "0") +
                       " push=" + (application->PushManager() ? "1" : "0"));
    });
    application->Initialize();
    application->Initialize();
    // Two calls leave one entry per event, so the second Initialize did nothing. The entries also
    // fix the order: analytics, the wasStart mark and the player record are ready before
    // SessionStart; the scene switch begins after it, with the bundles provider present; the push
    // manager appears only after the switch has begun.
    EXPECT_EQ(seen, (std::vector<std::string>{"session analytics=1 wasStart=1 player=1 loading=0", "scene preload=1 push=0"}));
    EXPECT_NE(application->PushManager(), nullptr);
    EXPECT_EQ(Player::Instance()->Statistic().LaunchNumber(), 1);
    EXPECT_TRUE(GameContext::GameSettings());
    // Initialize only starts the lobby switch; it is run to its end here so that teardown doesn't
    // cut it off.
    ASSERT_TRUE(FramesUntil([] { return !ScenesManager::Instance()->IsLoading(); }));
}

TEST_F(StartupTest, FirstInteractionIsSentOnTheFirstLaunchOnly) {
    MakeManagers()->Initialize();
    EXPECT_EQ(FirstInteractions(), 1);
    EXPECT_EQ(PersistenceManager::GetInt("wasStart", 0), 1);

    // The reset drops the objects but not the preferences, so wasStart is still 1 and the next
    // Initialize counts as a later launch. Physics and the game context are set up again by hand
    // because SetUp runs once per test.
    engine::Engine::Reset();  // the next launch, same preferences
    engine::Physics::Install();
    GameContext::Clear();
    // Counted after the reset, so the comparison holds whether or not the reset clears the
    // accepted events.
    int before = FirstInteractions();
    MakeManagers()->Initialize();
    EXPECT_EQ(FirstInteractions(), before);
}

TEST_F(StartupTest, PauseWritesTheRecordAtOnceAndQuitEndsTheSession) {
    ApplicationManager* application = MakeManagers();
    const auto saveFile = DataDir() / "gameinfo.data";
    engine::Application::SetPaused(true);  // before the start: nothing to write
    // The application manager ignores a pause until Initialize has run, so its flag stays false.
    EXPECT_FALSE(application->IsPaused());
    engine::Application::SetPaused(false);
    application->Initialize();
    // The start may already have written the file. With it removed, the file found below must come
    // from the pause.
    std::filesystem::remove(saveFile);

    engine::Application::SetPaused(true);
    EXPECT_TRUE(application->IsPaused());
    EXPECT_TRUE(std::filesystem::exists(saveFile));  // written on this thread, no waiting
    engine::Application::SetPaused(false);
    EXPECT_FALSE(application->IsPaused());

    int ended = 0;
    auto subscription = application->SessionEnd.Subscribe([&] { ++ended; });
    // Removed again, so the file found after Shutdown was written by the quit and not by the
    // earlier pause.
    std::filesystem::remove(saveFile);
    engine::Engine::Shutdown();
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(std::filesystem::exists(saveFile));
}

TEST_F(StartupTest, SetUpAndResumeGreetTheReturningPlayer) {
    engine::Log::Capture capture;  // the test flow's rooms have no table to build
    DateTime now = *DateTime::FromParts(2026, 12, 27, 12, 0, 0);
    // The lambda refers to the local `now`, so the test moves time by assigning to it. The last
    // line of the test takes the lambda out again, because it must not outlive that local.
    DateTime::SetClockForTests([&] { return now; });
    // The popups manager is made before the application starts, so the greetings have somewhere to
    // go.
    PopupTemplates::CreateManager();
    ApplicationManager* application = MakeManagers();
    application->Initialize();
    ASSERT_TRUE(FramesUntil([] { return !ScenesManager::Instance()->IsLoading(); }));
    PopupsManager* popups = PopupsManager::Instance();
    // A first launch: nobody was away, but the daily bonus has never been collected.
    ASSERT_TRUE(FramesUntil([&] { return popups->GetPopup(PopupType::DailyBonus) != nullptr; }));
    EXPECT_EQ(popups->GetPopup(PopupType::Welcome), nullptr);
    auto* bonus = dynamic_cast<DailyBonusPopup*>(popups->GetPopup(PopupType::DailyBonus));
    Seconds(0.5);
    bonus->collectButton->onClick.Execute();
    Seconds(0.5);
    EXPECT_FALSE(popups->IsShowing());

    // Away for an hour: the welcome-back popup, and no second bonus today once it has hidden.
    engine::Application::SetPaused(true);
    // 12:00 becomes 13:00 on the same day: long enough to be greeted, but the bonus collected
    // above is not due again.
    now = now.AddSeconds(3600);
    engine::Application::SetPaused(false);
    engine::Application::SetPaused(false);  // a second resume without a pause does nothing
    Frames(2);
    ASSERT_NE(popups->GetPopup(PopupType::Welcome), nullptr);
    // One popup on screen and an empty queue show that the doubled resume didn't greet twice and
    // that no bonus is waiting.
    EXPECT_EQ(popups->OnScreen().size(), 1u);
    EXPECT_EQ(popups->QueueSize(), 0u);
    popups->CloseLast();
    Seconds(0.5);
    EXPECT_FALSE(popups->IsShowing());

    // A day later the bonus follows the welcome-back popup.
    engine::Application::SetPaused(true);
    // 13:00 becomes 13:00 on the next day, so both greetings are due and have to appear one after
    // the other.
    now = now.AddDays(1);
    engine::Application::SetPaused(false);
    Frames(2);
    ASSERT_NE(popups->GetPopup(PopupType::Welcome), nullptr);
    EXPECT_EQ(popups->GetPopup(PopupType::DailyBonus), nullptr) << "it waits for the welcome-back popup";
    popups->CloseLast();
    Seconds(0.5);
    EXPECT_NE(popups->GetPopup(PopupType::DailyBonus), nullptr);
    DateTime::SetClockForTests(nullptr);
}

// The gate with the real popups; the game start is the application manager's flag.
class ConsentGateTest : public StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        // The popups manager and the consent template must exist before StartGate, because the
        // gate puts its first question on screen within the two frames that run there.
        PopupTemplates::CreateManager();
        GDPRConsentPopup::RegisterTemplate();
        application_ = engine::GameObject::Create("ApplicationManager")->AddComponent<ApplicationManager>();
    }
    void StartGate() {
        capture_ = std::make_unique<engine::Log::Capture>();  // the start without a configuration is reported
        gate_ = engine::GameObject::Create("PrivacyPolicyManager")->AddComponent<PrivacyPolicyManager>();
        Frames(2);
    }
    // The popup on screen, or none.
    DialogPopup* Shown() const {
        // The last popup in the on-screen list is taken as the current one. The cast gives null
        // for a popup that isn't a dialog, so null can also mean that another kind is showing.
        auto shown = PopupsManager::Instance()->OnScreen();
        return shown.empty() ? nullptr : dynamic_cast<DialogPopup*>(shown.back());
    }
    // Returns an optional so that "no popup" can be compared directly with the expected values in
    // the case tables.
    std::optional<PopupType> ShownType() const {
        if (!Shown()) return std::nullopt;
        return Shown()->GetPopupType();
    }
    // OK (on the consent popup: Accept, then OK) or the close button.
    void Close(bool ok) {
        DialogPopup* popup = Shown();
        // A failed ASSERT returns from this helper only and the calling test goes on, so callers
        // check the resulting state themselves.
        ASSERT_NE(popup, nullptr);
        if (ok) {
            // Accept has to come first, because the consent popup keeps OK hidden until a choice
            // is made. The age popup fails the cast and goes straight to OK.
            if (auto* consent = dynamic_cast<GDPRConsentPopup*>(popup)) consent->acceptButton->onClick.Execute();
            popup->OkButton_OnClick();
        } else {
            popup->closeButton->onClick.Execute();
        }
        // Waits for a change of popup and not for an empty screen, as the next question may take
        // its place. The old pointer is only compared, never followed, since the popup may be gone
        // by then.
        ASSERT_TRUE(FramesUntil([&] { return Shown() != popup; }));
        Frames(2);
    }
    void PressBackKey() {
        // The key is held for one frame so that the input step can see it, then released so that
        // it doesn't stay down for the next case. The 30 frames leave time for the popup to react.
        engine::Input::FeedKey("escape", true);
        Frames(1);
        engine::Input::FeedKey("escape", false);
        Frames(30);
    }

    // Both objects belong to the engine. After an engine reset, application_ has to be made again
    // by the test, and StartGate makes the gate.
    ApplicationManager* application_ = nullptr;
    PrivacyPolicyManager* gate_ = nullptr;
    std::unique_ptr<engine::Log::Capture> capture_;
};

TEST_F(ConsentGateTest, AgeCancelQuitsAndStoresNothing) {
    StartGate();
    EXPECT_EQ(ShownType(), PopupType::VerifyYourAge);
    EXPECT_FALSE(application_->Initialized());
    Close(false);
    EXPECT_TRUE(engine::Application::IsQuitting());
    EXPECT_FALSE(application_->Initialized());
    // The key is still absent, as it was at the start of the test, so the next launch would ask
    // the age question again.
    EXPECT_EQ(PersistenceManager::GetString(PrivacyPolicyManager::PRIVACY_POLICY_DATA_KEY, ""), "");
}

TEST_F(ConsentGateTest, BackKeyOnTheAgeQuestionQuitsAndStoresNothing) {
    StartGate();
    ASSERT_EQ(ShownType(), PopupType::VerifyYourAge);
    // The back key must end like the close button: dismissing the question without quitting would
    // leave a game that can't start.
    PressBackKey();
    EXPECT_TRUE(engine::Application::IsQuitting());
    EXPECT_FALSE(application_->Initialized());
    EXPECT_EQ(PersistenceManager::GetString(PrivacyPolicyManager::PRIVACY_POLICY_DATA_KEY, ""), "");
}

TEST_F(ConsentGateTest, OnlyOkAfterAcceptIsConsent) {
    // How the consent popup is left: nothing but Accept then OK records consent; the rest quit.
    enum class Leave { AcceptThenOk, NotAcceptThenOk, CloseButton, AcceptThenClose, BackKey, AcceptThenBackKey };
    for (Leave leave : {Leave::AcceptThenOk, Leave::NotAcceptThenOk, Leave::CloseButton, Leave::AcceptThenClose,
                        Leave::BackKey, Leave::AcceptThenBackKey}) {
        SCOPED_TRACE(static_cast<int>(leave));
        // With the age already answered, the consent popup is the first one on screen.
        StoreConsent(true, false);
        StartGate();
        auto* consent = dynamic_cast<GDPRConsentPopup*>(Shown());
        ASSERT_NE(consent, nullptr);
        EXPECT_FALSE(consent->okButton->gameObject()->ActiveSelf()) << "OK waits for a choice";
        // Each way out presses one of the two buttons first, so CloseButton and BackKey leave
        // after a refusal and not with no choice made.
        bool accept = leave == Leave::AcceptThenOk || leave == Leave::AcceptThenClose || leave == Leave::AcceptThenBackKey;
        (accept ? consent->acceptButton : consent->notAcceptButton)->onClick.Execute();
        EXPECT_EQ(consent->acceptedView->ActiveSelf(), accept);
        EXPECT_EQ(consent->notAcceptedView->ActiveSelf(), !accept);
        EXPECT_TRUE(consent->okButton->gameObject()->ActiveSelf());
        EXPECT_FALSE(StoredConsent().GDPRConsent) << "a choice alone records nothing";
        if (leave == Leave::AcceptThenOk || leave == Leave::NotAcceptThenOk)
            consent->OkButton_OnClick();
        else if (leave == Leave::BackKey || leave == Leave::AcceptThenBackKey)
            PressBackKey();
        else
            consent->closeButton->onClick.Execute();
        // The shown popup has to change in every case, whether the game starts or quits; the two
        // extra frames let the outcome take effect.
        ASSERT_TRUE(FramesUntil([&] { return Shown() != consent; }));
        Frames(2);

        Data stored = StoredConsent();
        if (leave == Leave::AcceptThenOk) {
            EXPECT_TRUE(stored.GDPRConsent);
            ASSERT_TRUE(stored.GDPRConsentLog.has_value());
            ASSERT_EQ(stored.GDPRConsentLog->size(), 1u);
            // The whole entry has to fit: two, two and four digits joined by dots, a space, then
            // two pairs joined by a colon. An entry with a word in front, as a withdrawal writes,
            // would fail.
            EXPECT_TRUE(std::regex_match(stored.GDPRConsentLog->front(), std::regex(R"(\d\d\.\d\d\.\d{4} \d\d:\d\d)")));
            EXPECT_TRUE(application_->Initialized());
            EXPECT_FALSE(engine::Application::IsQuitting());
        } else {
            EXPECT_FALSE(stored.GDPRConsent);
            EXPECT_FALSE(stored.GDPRConsentLog.has_value());
            EXPECT_TRUE(stored.AgeVerification) << "the age answer stays";
            EXPECT_FALSE(application_->Initialized());
            EXPECT_TRUE(engine::Application::IsQuitting());
        }

        // The quit and initialized flags must not reach the next round, so the world is rebuilt as
        // SetUp does it. The stored record survives the reset, but StoreConsent overwrites it at
        // the top of the loop.
        engine::Engine::Reset();
        engine::Physics::Install();
        GameContext::Clear();
        PopupTemplates::CreateManager();
        GDPRConsentPopup::RegisterTemplate();
        application_ = engine::GameObject::Create("ApplicationManager")->AddComponent<ApplicationManager>();
    }
}

TEST_F(ConsentGateTest, OnlyTheMissingAnswersAreAsked) {
    struct Case {
        const char* stored;  // preference text, empty for none
        std::optional<PopupType> first;
        std::optional<PopupType> second;  // after OK on the first
    };
    // Each answer is looked at on its own: a stored true is not asked again, even when the other
    // is false. Text that can't be parsed counts as no answers, so both questions come, age first.
    const Case cases[] = {
        {R"({"AgeVerification":true,"GDPRConsent":true})", std::nullopt, std::nullopt},
        {R"({"AgeVerification":true,"GDPRConsent":false})", PopupType::GDPRConsent, std::nullopt},
        {R"({"AgeVerification":false,"GDPRConsent":true})", PopupType::VerifyYourAge, std::nullopt},
        {"not json", PopupType::VerifyYourAge, PopupType::GDPRConsent},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Written as raw text, because StoreConsent could not produce the malformed case.
        PersistenceManager::SetString(PrivacyPolicyManager::PRIVACY_POLICY_DATA_KEY, c.stored);
        StartGate();
        EXPECT_EQ(ShownType(), c.first);
        if (c.first) {
            EXPECT_FALSE(application_->Initialized());
            Close(true);
            // Close has already waited for the popup to change and run two more frames, so a
            // second question is up by now; an empty result means the gate is done.
            EXPECT_EQ(ShownType(), c.second);
            if (c.second) Close(true);
        }
        EXPECT_TRUE(application_->Initialized());
        Data stored = StoredConsent();
        // Whichever questions were asked, the record ends with both answers true, also where the
        // earlier text was unreadable.
        EXPECT_TRUE(stored.AgeVerification && stored.GDPRConsent);

        // The next case starts from scratch.
        engine::Engine::Reset();
        engine::Physics::Install();
        GameContext::Clear();
        PopupTemplates::CreateManager();
        GDPRConsentPopup::RegisterTemplate();
        application_ = engine::GameObject::Create("ApplicationManager")->AddComponent<ApplicationManager>();
    }
}

TEST_F(ConsentGateTest, WithdrawalTellsEveryoneRecordsAndQuitsAfterTwoRealSeconds) {
    // Both answers are stored, so the gate starts the game without a popup.
    StoreConsent(true, true);
    LoadingScreen::RegisterTemplate();
    auto* screen = engine::Templates::Instantiate(LoadingScreen::TemplateName)->GetComponent<LoadingScreen>();
    StartGate();
    ASSERT_TRUE(application_->Initialized());
    auto analytics = std::make_shared<test::RecordingAnalytic>();
    // Done after the gate has started the game, so that the recorder is in place when the
    // withdrawal is reported.
    Analytic::StartApplication({analytics});
    std::vector<std::string> atAnalytics;
    // The hook runs inside the analytics call, so it sees the wait view and the stored record as
    // they are at that moment.
    analytics->during = [&](const std::string& operation) {
        if (operation == "WithdrawConsent")
            atAnalytics.push_back(std::string("wait=") + (screen->waitView->ActiveSelf() ? "1" : "0") +
                                  " consent=" + (StoredConsent().GDPRConsent ? "1" : "0"));
    };

    engine::Time::SetTimeScale(0);  // a game-time pause doesn't hold the quit back
    gate_->WithdrawConsent();
    EXPECT_TRUE(screen->waitView->ActiveSelf());
    EXPECT_TRUE(atAnalytics.empty());  // one frame first
    Frames(2);
    // The wait view is already up, but the record still says yes when analytics hears of the
    // withdrawal. The order is view, then analytics, then record.
    EXPECT_EQ(atAnalytics, std::vector<std::string>{"wait=1 consent=1"});
    Data stored = StoredConsent();
    EXPECT_TRUE(stored.AgeVerification);
    EXPECT_FALSE(stored.GDPRConsent);
    ASSERT_TRUE(stored.GDPRConsentLog.has_value());
    // StoreConsent left no log, so the single entry is the withdrawal's own.
    ASSERT_EQ(stored.GDPRConsentLog->size(), 1u);
    // With a start position of 0, rfind can match only at the beginning, so a result of 0 means
    // the entry starts with this word.
    EXPECT_EQ(stored.GDPRConsentLog->back().rfind("Withdraw ", 0), 0u);

    // 1.8 seconds is short of the two, and 1.8 + 0.3 = 2.1 is past them. Scaled time stands still
    // at a scale of 0, so the wait has to count real seconds.
    Seconds(1.8);
    EXPECT_FALSE(engine::Application::IsQuitting());
    Seconds(0.3);
    EXPECT_TRUE(engine::Application::IsQuitting());
    EXPECT_TRUE(screen->waitView->ActiveSelf());
    // The time scale is shared by the whole engine, so it is put back for the tests that follow.
    engine::Time::SetTimeScale(1);
}

}  // namespace
