/*
 * Starts the services, then the game, and keeps both going through configuration changes, pauses
 * and quit. Initialize passes once and hands over to StartGame, which opens a scene only after
 * InitializeGame has succeeded and otherwise waits for the next configuration. The settings and
 * the game flow set there are shared with GameContext and the bundles provider, so
 * ResourcesManager_Changed has to renew them in step. The end of the set-up and each resume meet
 * in Greet; pause and quit meet in SaveOnStop.
 */
#include "framework/startup/ApplicationManager.h"

#include <stdexcept>
#include <vector>

#include "framework/config/Configuration.h"
#include "framework/log/Logger.h"
#include "framework/persistence/PersistenceManager.h"
#include "framework/ResourcesManager.h"
#include "framework/startup/ScenesManager.h"
#include "framework/content/PreloadBundlesProvider.h"
#include "game_core/DateTime.h"
#include "game_core/features/FeatureService.h"
#include "game_core/flow/GameContext.h"
#include "game_core/player/Player.h"
#include "offers/OffersManager.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/SceneManager.h"
#include "platform/sdk/AnalyticsService.h"
#include "platform/sdk/SocialSdk.h"
#include "popups/greetings/DailyBonusPopup.h"
#include "popups/PopupsManager.h"
#include "popups/greetings/WelcomePopup.h"
#include "services/analytics/Analytic.h"
#include "services/analytics/AnalyticHelper.h"
#include "services/OneSignalManager.h"

using Tollgrove::Enums::PopupType;
using Tollgrove::Popups::IPopup;

ApplicationManager::ApplicationManager() = default;
ApplicationManager::~ApplicationManager() = default;

void ApplicationManager::UniqueAwake() {
    BaseGenericSingleton::UniqueAwake();
    engine::Application::SetTargetFrameRate(TargetFrameRate);
    engine::Application::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
}

void ApplicationManager::Initialize() {
    if (initialized) return;
    // Set before the work, so a call that arrives during the start returns at once. A failed game
    // set-up is therefore repeated through StartGame, not through here.
    initialized = true;
    resourcesManager = ResourcesManager::Instance();
    engine::SocialSdk::Init([] { engine::SocialSdk::ActivateApp(); });
    Analytic::StartApplication();
    if (PersistenceManager::GetInt(WAS_START_KEY, 0) == 0) {
        // The mark is saved before the event is reported: a stop between the two loses the event
        // rather than reporting it again on the next run.
        PersistenceManager::SetInt(WAS_START_KEY, 1);
        PersistenceManager::Save();
        Analytic::FirstInteraction();
        engine::AnalyticsService::Flush();
    }
    offersManager = OffersManager::Instance();
    // Comes before StartGame because the set-up passes the offers manager to the bundles provider.
    if (OffersManager* offers = offersManager.Get()) offers->Initialize();
    StartGame();
}

void ApplicationManager::StartGame() {
    // The Active test keeps a single subscription: a second unusable configuration gets here again
    // with the first wait still in place.
    if (!InitializeGame()) {
        // Nothing could start on this configuration: a newer one from the server can still.
        if (ResourcesManager* resources = resourcesManager.Get(); resources && !waitingForConfiguration_.Active())
            waitingForConfiguration_ = resources->Changed.Subscribe([this] {
                engine::Log::Info("A newer configuration arrived; starting the game again");
                StartGame();
            });
        return;
    }
    // Ends the wait. Left active, it would run the whole start again on the next configuration,
    // beside ResourcesManager_Changed.
    waitingForConfiguration_.Reset();
    GameReady.Raise();
    LoadFirstScene();
    const Configuration* configuration = Configuration::Instance();
    // Built after InitializeGame, which sets the player passed here. Without a Configuration the
    // id is an empty text.
    oneSignal = std::make_unique<OneSignalManager>(configuration ? configuration->oneSignalId : "", player.Get(),
                                                   ScenesManager::Instance());
    oneSignal->Start();
}

// May run several times, once for each attempt of StartGame. Every false return stands before the
// player, the session and the subscriptions are touched, so a retry neither counts a launch twice
// nor subscribes twice.
bool ApplicationManager::InitializeGame() {
    ResourcesManager* resources = resourcesManager.Get();
    const engine::Json* tag = resources ? resources->FindTag("game_settings") : nullptr;
    std::string error = "the tag is missing";
    config = tag ? Tollgrove::Config::GameSettings::FromJson(*tag, &error) : nullptr;
    if (!config) {
        Logger::LogError("The game can't start without game settings: " + error);
        return false;
    }
    GameContext::SetGameSettings(config);
    // resources needs no null check from here on: a null one yields no tag, so no settings, and
    // has already returned above.
    gameFlow = resources->LoadGlobalGameFlow();
    if (!gameFlow) {
        Logger::LogError("The game can't start without its game flow");
        return false;
    }
    GameContext::SetGameFlow(gameFlow);
    // Needs both config and gameFlow in place, since it puts the configured rooms into the flow
    // using the settings' Rooms.
    SetGames();
    if (gameFlow->Games().empty() && gameFlow->Lobbies().empty()) {
        Logger::LogError("The game can't start: its game flow has neither a room nor a lobby");
        return false;
    }

    player = Player::Instance();
    if (Player* p = player.Get()) {
        p->Initialize(*config);
        // Raised first and then reported: a record holding 4 launches becomes 5, and 5 is sent.
        p->Statistic().SetLaunchNumber(p->Statistic().LaunchNumber() + 1);
        AnalyticHelper::SendLaunchNumberAnalytic(p->Statistic().LaunchNumber());
    }
    if (!sessionStatus) {
        sessionStatus = true;
        SessionStart.Raise();
    }

    downloadManager = DownloadManager::Instance();
    if (DownloadManager* downloads = downloadManager.Get()) {
        const Configuration* configuration = Configuration::Instance();
        downloads->Initialize(configuration ? configuration->localAssetBundles : std::vector<std::string>{},
                              IntTag("cacheMaxSize", DefaultCacheMaxSize), IntTag("minFreeSpace", DefaultMinFreeSpace));
        subscriptions_ += downloads->AssetBundleLoadingFailed().Subscribe(
            [this](DownloadManager::ErrorType e) { DownloadManager_AssetBundleLoadingFailed(e); });
        bundlesProvider = std::make_shared<PreloadBundlesProvider>(downloads, OffersManager::Instance(), ScenesManager::Instance(),
                                                                   config, gameFlow, player.Get());
        // The provider gets its bundles before the preload starts drawing on it. It is kept in a
        // member as well, so that a newer configuration can update the same provider.
        bundlesProvider->UpdateBundles(config, gameFlow);
        downloads->StartAssetBundlesPreload(bundlesProvider);
    }
    // Subscribed only now, when ResourcesManager_Changed can count on a game flow to refill.
    subscriptions_ += resources->Changed.Subscribe([this] { ResourcesManager_Changed(); });
    Greet();
    return true;
}

void ApplicationManager::Greet() {
    if (!CheckWelcomePopup()) CheckDailBonusPopup();
}

// True means the popup is up and its Hided event will lead to the daily bonus check. Each false
// leaves that check to Greet, so one greeting runs it by one path only.
bool ApplicationManager::CheckWelcomePopup() {
    Player* p = player.Get();
    PopupsManager* popups = PopupsManager::Instance();
    if (!p || !p->Info || !config || !popups) return false;
    DateTime lastPlayed = p->Info->GetLastPlayedDateTime();
    double seconds = DateTime::UtcNow().SecondsSince(lastPlayed);
    // The absence must be strictly longer than the limit: with a limit of 600 seconds, 600 shows
    // nothing and 601 goes on.
    if (!(static_cast<float>(seconds) > static_cast<float>(config->GenerationOfflineTime))) return false;
    int count = 0;
    // At or above the limit the popup still shows, with a count of 0. Below it there must be coins
    // to give: with a limit of 1000 and 400 coins held, a calculated 0 means no popup.
    if (p->Coins() < FeatureService::GetIntValue(FeatureType::RegenLimit)) {
        count = FeatureService::CalculateOfflineCoins(lastPlayed, p->Coins());
        if (count <= 0) return false;
    }
    auto* welcome = dynamic_cast<WelcomePopup*>(popups->Spawn(PopupType::Welcome));
    if (!welcome) return false;
    // Connected before the popup is shown, so that its closing can't go unheard.
    welcomeHided_ = welcome->Hided().Subscribe([this](IPopup*, PopupType) {
        welcomeHided_.Reset();
        CheckDailBonusPopup();
    });
    welcome->Initialize(count);
    popups->ShowOnTop(welcome, true);
    return true;
}

void ApplicationManager::CheckDailBonusPopup() {
    PopupsManager* popups = PopupsManager::Instance();
    // The queue test keeps a second resume from stacking another daily bonus on one still waiting
    // or open.
    if (!popups || popups->HasPopupInQueueOrScreen(PopupType::DailyBonus) || !DailyBonusPopup::NeedToShow()) return;
    popups->ShowOnTop(popups->Spawn(PopupType::DailyBonus), true);
}

void ApplicationManager::SetGames() {
    std::vector<std::shared_ptr<Game>> games;
    std::shared_ptr<Lobby> lobby;
    // Both tags are read into locals before the flow is touched, so a broken lobby also holds back
    // rooms that converted well.
    try {
        resourcesManager->TryGetObjectByTag("games", games);
        resourcesManager->TryGetObjectByTag("lobby", lobby);
    } catch (const std::exception& e) {
        Logger::LogError(std::string("Broken rooms or lobby in the configuration: ") + e.what());
        return;  // the flow keeps what it had
    }
    gameFlow->SetGames(games, config->Rooms, lobby);
}

// Only a successful read gets past the try block; the fallback covers a missing manager, a missing
// tag and a value that throws, and only the last is logged.
int ApplicationManager::IntTag(const char* key, int fallback) const {
    ResourcesManager* resources = resourcesManager.Get();
    int value = fallback;
    try {
        if (!resources || !resources->TryGetObjectByTag(key, value)) return fallback;
    } catch (const std::exception&) {
        Logger::LogError(std::string("The tag ") + key + " is not a whole number");
        return fallback;
    }
    return value;
}

void ApplicationManager::LoadFirstScene() {
    ScenesManager* scenes = ScenesManager::Instance();
    if (!scenes) return;
    // The lobby comes first, then the first room of the flow; the error is left for a flow with no
    // room and no lobby that can open.
    auto lobby = scenes->GetCurrentGameLobby();
    // A lobby whose scene the build doesn't have yet would leave the game on a blank screen.
    if (lobby && lobby->Scene && engine::SceneManager::Exists(lobby->Scene->Name))
        scenes->LoadLobby(true, false);
    else if (!gameFlow->Games().empty())
        scenes->LoadGame(gameFlow->Games().front());
    else
        Logger::LogError("The game flow has neither a lobby nor a room to open");
}

void ApplicationManager::ResourcesManager_Changed() {
    ResourcesManager* resources = resourcesManager.Get();
    const engine::Json* tag = resources ? resources->FindTag("game_settings") : nullptr;
    std::string error = "the tag is missing";
    auto newer = tag ? Tollgrove::Config::GameSettings::FromJson(*tag, &error) : nullptr;
    if (!newer) {
        // Keep playing on the settings in use rather than on none.
        Logger::LogError("The newer configuration has no usable game settings: " + error);
        return;
    }
    // Replaced first because SetGames reads Rooms from config. The flow object itself is refilled
    // in place, so GameContext gets the new settings but needs no new flow.
    config = newer;
    SetGames();
    GameContext::SetGameSettings(config);
    if (DownloadManager* downloads = downloadManager.Get())
        downloads->SetSize(IntTag("cacheMaxSize", DefaultCacheMaxSize), IntTag("minFreeSpace", DefaultMinFreeSpace));
    if (Player* p = player.Get()) p->UpdateConfig(*config);
    if (bundlesProvider) bundlesProvider->UpdateBundles(config, gameFlow);
}

// Both known errors return even when there is no popups manager to show the alert. Any other value
// reaches the throw, so a new error type needs its own case here.
void ApplicationManager::DownloadManager_AssetBundleLoadingFailed(DownloadManager::ErrorType error) {
    PopupsManager* popups = PopupsManager::Instance();
    switch (error) {
        case DownloadManager::ErrorType::NotEnoughDiskSpace:
            if (popups) popups->TryShowCheckDiskSpaceAlert();
            return;
        case DownloadManager::ErrorType::InternetConnection:
            if (popups) popups->TryShowCheckInternetConnectionAlert(false);
            return;
    }
    throw std::out_of_range("error");
}

// The push manager exists only once the game has started, so an earlier call skips it and still
// reaches offers and analytics.
void ApplicationManager::WithdrawConsent() {
    if (oneSignal) oneSignal->WithdrawConsent();
    if (OffersManager* offers = OffersManager::Instance()) offers->WithdrawConsent();
    Analytic::WithdrawConsent();
}

void ApplicationManager::SaveOnStop() {
    // The stored reference is empty until the set-up has run; the singleton stands in for it then.
    // Without a loaded Info there is nothing to save.
    Player* p = player ? player.Get() : Player::Instance();
    if (!p || !p->Info) return;
    p->SetLastPlayedTime();
    p->Save(true);
}

void ApplicationManager::OnApplicationPause(bool paused) {
    if (!initialized) return;
    if (paused) {
        isPaused = true;
        SaveOnStop();
        return;
    }
    // A resume counts only after a recorded pause, so a lone false shows no greeting and opens no
    // offer.
    if (!isPaused) return;
    isPaused = false;
    Greet();
    if (OffersManager* offers = offersManager ? offersManager.Get() : OffersManager::Instance())
        offers->EnterToOfferLocation(ScenarioLocation::Unpause, nullptr);
}

void ApplicationManager::OnApplicationQuit() {
    if (sessionStatus) {
        sessionStatus = false;
        // Raised before the save, so what a handler changes in the player record is still written.
        // Clearing the flag first keeps the event to one per started session.
        SessionEnd.Raise();
    }
    SaveOnStop();
}
