#pragma once
// The mobile ads stand-in with mediation: start-up, the consent switches of the mediated
// networks, and what tests make it do. Ads load and play without leaving the machine; their
// callbacks arrive on a worker thread, as the real SDK's do; what it would send goes to
// "sdk.log" in the data folder.
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace engine {

class AdsSdk {
public:
    struct Simulation {
        // Loads fail with this message.
        std::optional<std::string> failLoad;
        // The class name of the mediation adapter that "loaded" an ad.
        std::string adapterClassName = "SimulatedMediationAdapter";
        // The player leaves the application through the ad while it plays.
        bool clickThrough = false;
        // The player closes a rewarded video before it has earned its reward.
        bool closeEarly = false;
        // Seconds an ad plays in the window; headless ones finish at once.
        double adSeconds = 5;
        // Show ads in the window (default: when not headless).
        std::optional<bool> showInWindow;
    };

    static void Initialize(const std::string& applicationId);
    static bool IsInitialized();
    // Consent switches of mediated networks ("Chartboost", "AppLovin", "Vungle").
    static void SetMediationConsent(const std::string& network, bool granted);
    // None until the game set it.
    static std::optional<bool> MediationConsent(const std::string& network);
    static Simulation& Simulate();
    // Runs work on the SDK's own thread, one item after another in the order posted.
    static void RunOnSdkThread(std::function<void()> work);
    // Blocks until everything posted so far has run (tests).
    static void WaitIdle();
    // Appends one record of what the SDK would have sent.
    static void Record(const std::string& event, const std::string& adUnit, const std::string& detail = "");
};

}  // namespace engine
