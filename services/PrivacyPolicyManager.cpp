/*
 * Holds the game back until the stored or freshly given answers about age and consent let it
 * start. Start loads the record and runs the two checks in order. A check that has to ask shows
 * its popup and returns false; the popup's hide handler then carries on, moving to the next check,
 * starting the game or quitting. Both checks, the handlers and the withdrawal share the one record
 * in data, and an answer is saved before the game acts on it.
 */
#include "services/PrivacyPolicyManager.h"

#include "ads/IdleAdController.h"

#include <chrono>
#include <ctime>
#include <stdexcept>

#include "framework/startup/ApplicationManager.h"
#include "framework/persistence/JSONDataSerializer.h"
#include "framework/startup/LoadingScreen.h"
#include "framework/log/Logger.h"
#include "framework/persistence/PersistenceManager.h"
#include "framework/ResourcesManager.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/sdk/UrlOpener.h"
#include "popups/PopupsManager.h"
#include "popups/system/VerifyYourAgePopup.h"
#include "services/GDPRConsentPopup.h"

void PrivacyPolicyManager::Start() {
    LoadData();
    popupsManager = PopupsManager::Instance();
    tagConfigProvider = ResourcesManager::Instance();
    if (AnswerForThePlayer) {
        // A record that already holds both answers is left alone, so repeated unattended runs add
        // no log lines. If either is missing, the age is set here and RecordConsent sets the
        // consent and saves the two together.
        if (!data.AgeVerification || !data.GDPRConsent) {
            data.AgeVerification = true;
            RecordConsent();
        }
        StartGame();
        return;
    }
    // The order and the && matter: while the age is unanswered the consent popup is not spawned
    // beside the age popup. AgeController_Hided runs the consent check later.
    if (CheckAgeVerification() && CheckGDPRConsent()) StartGame();
}

void PrivacyPolicyManager::LoadData() {
    std::string text = PersistenceManager::GetString(PRIVACY_POLICY_DATA_KEY, "");
    // Nothing of an earlier record survives a load that finds no stored text.
    data = PrivacyPolicyData{};
    if (text.empty()) return;
    try {
        data = JSONDataSerializer().Deserialize<PrivacyPolicyData>(text);
    } catch (const std::exception&) {
        data = PrivacyPolicyData{};  // asked again, and overwritten at the next save
    }
}

void PrivacyPolicyManager::SaveData() {
    PersistenceManager::SetString(PRIVACY_POLICY_DATA_KEY, JSONDataSerializer().Serialize(data, Formatting::None));
    PersistenceManager::Save();
}

bool PrivacyPolicyManager::CheckAgeVerification() {
    if (data.AgeVerification) return true;
    PopupsManager* popups = popupsManager.Get();
    auto* popup = popups ? dynamic_cast<VerifyYourAgePopup*>(popups->Spawn(PopupType::VerifyYourAge)) : nullptr;
    // Without a popup nobody can answer, so the gate stays shut: false keeps the caller from
    // starting the game.
    if (!popup) {
        Logger::LogError("The age question can't be shown: the game waits");
        return false;
    }
    ageController = popup;
    // Subscribed before the popup is shown, so that its hiding can't be missed.
    ageHided_ = popup->Hided().Subscribe([this](IPopup* p, PopupType t) { AgeController_Hided(p, t); });
    popups->ShowOnTop(popup, false);  // at once, past the queue
    return false;
}

bool PrivacyPolicyManager::CheckGDPRConsent() {
    if (data.GDPRConsent) return true;
    PopupsManager* popups = popupsManager.Get();
    auto* popup = popups ? dynamic_cast<GDPRConsentPopup*>(popups->Spawn(PopupType::GDPRConsent)) : nullptr;
    if (!popup) {
        Logger::LogError("The consent popup can't be shown: the game waits");
        return false;
    }
    gdprController = popup;
    popup->Setup(this);
    gdprHided_ = popup->Hided().Subscribe([this](IPopup* p, PopupType t) { GDPRController_Hided(p, t); });
    popups->ShowOnTop(popup, true);
    return false;
}

void PrivacyPolicyManager::StartGame() {
    if (auto* application = ApplicationManager::Instance())
        application->Initialize();
    else
        Logger::LogError("No application manager to start the game");
}

void PrivacyPolicyManager::RecordConsent() {
    data.GDPRConsent = true;
    // The log outlives a withdrawal: consent, withdrawal and a new consent leave three entries.
    if (!data.GDPRConsentLog) data.GDPRConsentLog.emplace();
    data.GDPRConsentLog->push_back(GetTime());
    SaveData();
}

void PrivacyPolicyManager::AgeController_Hided(IPopup* popup, PopupType) {
    ageHided_.Reset();
    ageController.Reset();
    auto* dialog = dynamic_cast<DialogPopup*>(popup);
    // A hidden popup that is no dialog counts as Cancel, so an unknown answer never opens the
    // gate.
    DialogPopup::Result result = dialog ? dialog->DialogResult() : DialogPopup::Result::Cancel;
    switch (result) {
        case DialogPopup::Result::Cancel:
            engine::Application::Quit();  // nothing stored: the next launch asks again
            return;
        case DialogPopup::Result::Ok:
            // Saved before consent is asked. A player who confirms the age and then refuses
            // consent is asked only for consent at the next launch.
            data.AgeVerification = true;
            SaveData();
            if (CheckGDPRConsent()) StartGame();
            return;
    }
    // Reached only by a result that is neither Cancel nor Ok.
    throw std::out_of_range("DialogResult");
}

void PrivacyPolicyManager::GDPRController_Hided(IPopup* popup, PopupType) {
    gdprHided_.Reset();
    gdprController.Reset();
    // Consent is only what the player chose: OK after Accept. Anything else is a refusal, which
    // quits with nothing recorded, so the next launch asks again.
    auto* consent = dynamic_cast<GDPRConsentPopup*>(popup);
    if (!consent || !consent->IsConsent()) {
        engine::Log::Info("No consent given: the game quits");
        engine::Application::Quit();
        return;
    }
    RecordConsent();
    StartGame();
}

void PrivacyPolicyManager::WithdrawConsent() { StartRoutine(WithdrawRoutine()); }

// Runs over several frames: wait view and ads first, the application's own withdrawal a frame
// later, then the record, the pause and the quit. The age answer is kept, so the next launch asks
// for consent alone.
engine::Routine PrivacyPolicyManager::WithdrawRoutine() {
    if (auto* screen = LoadingScreen::Instance()) screen->ShowWaitView();
    IdleAdController::WithdrawConsent();
    co_await engine::NextFrame();
    if (auto* application = ApplicationManager::Instance()) application->WithdrawConsent();
    data.GDPRConsent = false;
    if (!data.GDPRConsentLog) data.GDPRConsentLog.emplace();
    data.GDPRConsentLog->push_back("Withdraw " + GetTime());
    // Saved before the pause, so the withdrawal is already stored if the application is closed
    // during it.
    SaveData();
    co_await engine::WaitForSecondsRealtime(WITHDRAW_TIME_OUT);
    engine::Application::Quit();
}

void PrivacyPolicyManager::OpenPrivacyPolicy() {
    std::string url;
    try {
        if (tagConfigProvider) tagConfigProvider->TryGetObjectByTag("privacy_policy", url);
    } catch (const std::exception&) {
        // A failed lookup ends in the same branch as a missing tag, whatever it had written to
        // url.
        url.clear();
    }
    if (url.empty()) {
        Logger::LogError("No privacy policy address in the configuration");
        return;
    }
    engine::UrlOpener::Open(url);
}

std::string PrivacyPolicyManager::GetTime() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    // The text takes 16 characters and the terminator, 17 of the 32 bytes.
    char text[32];
    std::strftime(text, sizeof text, "%d.%m.%Y %H:%M", &utc);
    return text;
}
