#pragma once
// The composition root. Once the consent gate lets the game start it brings the services up in a
// fixed order and opens the first scene; afterwards it answers pause, resume and quit (the player
// record is written at once on the main thread), a newer tag configuration and content failures.
// It marks the run's session and hosts routines that must outlive scene changes.
#include <memory>

#include "framework/BaseSingleton.h"
#include "framework/content/DownloadManager.h"
#include "platform/engine/Event.h"

class GameFlow;
class OffersManager;
class OneSignalManager;
class Player;
class PreloadBundlesProvider;
class ResourcesManager;
namespace Tollgrove::Config {
class GameSettings;
}

class ApplicationManager : public BaseGenericSingleton<ApplicationManager> {
public:
    static constexpr const char* TemplateName = "ApplicationManager";
    static constexpr const char* WAS_START_KEY = "wasStart";
    static constexpr int TargetFrameRate = 60;
    static constexpr int DefaultCacheMaxSize = 150;  // megabytes
    static constexpr int DefaultMinFreeSpace = 100;  // megabytes

    engine::Event<> SessionStart;
    engine::Event<> SessionEnd;
    // After the game set-up, just before the first scene opens: content that needs the game flow
    // (the rooms' scenes) registers here.
    inline static engine::Event<> GameReady;

    ApplicationManager();
    ~ApplicationManager() override;

    // The game start, once; a second call does nothing.
    void Initialize();
    // Push notifications, the offers manager with its ad networks, then analytics.
    void WithdrawConsent();

    bool Initialized() const { return initialized; }
    bool SessionStatus() const { return sessionStatus; }
    bool IsPaused() const { return isPaused; }
    OneSignalManager* PushManager() const { return oneSignal.get(); }
    const std::shared_ptr<PreloadBundlesProvider>& BundlesProvider() const { return bundlesProvider; }

protected:
    void UniqueAwake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    // The game set-up and the first scene; without usable settings or flow it waits for a newer
    // configuration and tries again then.
    void StartGame();
    // False (logged) when the configuration has no usable game settings or flow: nothing can start then.
    bool InitializeGame();
    void LoadFirstScene();
    // The welcome-back popup, or when it shows nothing the daily bonus (after the welcome-back
    // popup otherwise); at the end of the set-up and on every resume.
    void Greet();
    bool CheckWelcomePopup();
    void CheckDailBonusPopup();
    void ResourcesManager_Changed();
    void DownloadManager_AssetBundleLoadingFailed(DownloadManager::ErrorType error);
    void SaveOnStop();
    // The tag's whole number, or the fallback when it is missing or not a number.
    int IntTag(const char* key, int fallback) const;
    // Rooms of the tag "games" and the lobby of the tag "lobby" into the game flow.
    void SetGames();

    std::shared_ptr<Tollgrove::Config::GameSettings> config;
    std::shared_ptr<GameFlow> gameFlow;
    bool initialized = false;
    bool isPaused = false;
    engine::Ref<Player> player;
    engine::Ref<ResourcesManager> resourcesManager;
    bool sessionStatus = false;
    std::shared_ptr<PreloadBundlesProvider> bundlesProvider;
    engine::Ref<DownloadManager> downloadManager;
    engine::Ref<OffersManager> offersManager;
    std::unique_ptr<OneSignalManager> oneSignal;
    engine::SubscriptionSet subscriptions_;
    engine::Subscription welcomeHided_;
    engine::Subscription waitingForConfiguration_;
};
