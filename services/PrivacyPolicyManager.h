#pragma once
// The consent gate in front of the whole game: nothing of the game proper starts until the player
// has confirmed their age once and accepted the consent popup once (any other answer quits, with
// nothing recorded). The answers live in one
// preference record, so later launches pass at once. It also carries the withdrawal of consent,
// which ends with the application quitting, and the link to the privacy policy.
#include <optional>
#include <string>
#include <vector>

#include "framework/BaseSingleton.h"
#include "platform/engine/Event.h"
#include "popups/PopupType.h"

class GDPRConsentPopup;
class ITagConfigProvider;
class PopupsManager;
class VerifyYourAgePopup;
namespace Tollgrove::Popups {
class IPopup;
}

class PrivacyPolicyManager : public BaseGenericSingleton<PrivacyPolicyManager> {
public:
    using IPopup = Tollgrove::Popups::IPopup;
    using PopupType = Tollgrove::Enums::PopupType;

    struct PrivacyPolicyData {
        bool AgeVerification = false;
        bool GDPRConsent = false;
        // One line per consent and per withdrawal, oldest first; none until the first.
        std::optional<std::vector<std::string>> GDPRConsentLog;

        template <class V>
        void Members(V& v) {
            v("AgeVerification", AgeVerification);
            v("GDPRConsent", GDPRConsent);
            v("GDPRConsentLog", GDPRConsentLog);
        }
    };

    static constexpr const char* TemplateName = "PrivacyPolicyManager";
    static constexpr const char* PRIVACY_POLICY_DATA_KEY = "PrivacyPolicyData";
    static constexpr double WITHDRAW_TIME_OUT = 2.0;  // real seconds between the record and the quit

    // Runs without a person in front of them (headless runs, benchmarks) answer both popups
    // themselves: the answers are recorded as if given, and the game starts.
    inline static bool AnswerForThePlayer = false;

    const PrivacyPolicyData& Data() const { return data; }
    void SetData(PrivacyPolicyData value) { data = std::move(value); }

    // Starts the withdrawal on this manager and returns at once; the application quits at its end.
    void WithdrawConsent();
    // Opens the address of the tag "privacy_policy"; nothing (logged) when there is none.
    void OpenPrivacyPolicy();

    // "dd.MM.yyyy HH:mm" of the current UTC time.
    static std::string GetTime();

protected:
    void Start() override;

private:
    void LoadData();
    void SaveData();
    bool CheckAgeVerification();
    bool CheckGDPRConsent();
    void StartGame();
    void RecordConsent();
    void AgeController_Hided(IPopup* popup, PopupType type);
    void GDPRController_Hided(IPopup* popup, PopupType type);
    engine::Routine WithdrawRoutine();

    engine::Ref<VerifyYourAgePopup> ageController;
    engine::Ref<PopupsManager> popupsManager;
    engine::Ref<GDPRConsentPopup> gdprController;
    ITagConfigProvider* tagConfigProvider = nullptr;
    PrivacyPolicyData data;
    engine::Subscription ageHided_;
    engine::Subscription gdprHided_;
};
