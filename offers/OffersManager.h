#pragma once
// Turns a place of play into offers on screen. Screens and popups enter a location; the manager
// asks the offers engine for that location's queue, skips what cannot show now (view not on disk,
// ad not ready, store not ready), shows the first that can in its view host while holding game
// time and the popup queue, and acts on the view's action result: the confirmation view with the
// reward, the next offer of the queue, or the end of the flow. It owns the statistics database
// (sessions, offers, purchases), the ad providers behind their interval filter and the list of
// offer-view bundles that the background preload keeps on disk.
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdTimer.h"
#include "ads/IAdProvider.h"
#include "framework/BaseSingleton.h"
#include "framework/content/AssetBundleData.h"
#include "offers/OfferItem.h"
#include "offers/ScenarioLocation.h"
#include "offers/config/TemplateData.h"
#include "offers/TimeOffer.h"
#include "platform/data/Json.h"
#include "platform/engine/Event.h"

class ActionsFactory;
class AnimatorPopup;
class Database;
class DownloadManager;
class OfferPopupAction;
class OfferActionEventArgs;
class OffersDatabase;
class OffersProvider;
class ResourcesManager;
class ScenesManager;
class ApplicationManager;
class TimerView;

class OffersManager : public BaseGenericSingleton<OffersManager> {
public:
    static constexpr const char* TemplateName = "OffersManager";
    static constexpr const char* TIME_OFFER_KEY = "TimeOffer";
    static constexpr float DEFAULT_AD_TIME_OUT_SECONDS = 10;

    struct OfferFinishedEventArgs {
        ScenarioLocation Location = ScenarioLocation::Tray;
        bool SuccesfullResult = true;
        engine::Json Reward;  // null for none
    };

    OffersManager();
    ~OffersManager() override;

    // Set on the template: the host of every offer view, the local view templates (template
    // names) and the view shown during a flow.
    engine::Ref<AnimatorPopup> popupTemplate;
    std::vector<std::string> localPopups;
    engine::Ref<engine::GameObject> waitView;

    // One required record per bundle URL the offer views name (empty URLs left out); made at
    // set-up and again whenever a newer configuration is taken.
    std::vector<std::shared_ptr<AssetBundleData>> AssetBundles;
    // Raised once when the set-up has ended, after AssetBundles is set.
    inline static engine::Event<> Initialized;
    // One offer's display ended.
    engine::Event<OffersManager*, const OfferFinishedEventArgs&> OfferFinished;

    // Once, from the application's start-up after consent.
    void Initialize();
    bool IsInitialized() const { return isInitialized; }
    // Starts the location's flow; true when an offer is on screen. `reward` may be null.
    bool EnterToOfferLocation(ScenarioLocation location, const engine::Json& reward = nullptr);
    // The first showable offer of a fresh selection for the location; nothing is shown.
    bool CanShowOffer(ScenarioLocation location, OfferItem& offer);
    bool CanShowOffer(ScenarioLocation location);
    void WithdrawConsent();
    std::vector<Offers::TemplateData> GetAssetBundlesConfig();
    const std::map<std::string, IAdProvider*>& AdProvidersWithoutTimeFilters() const { return adProvidersWithoutTimeFilters; }
    std::vector<std::string> GetAllOffers();
    void ShowTestOfferByName(const std::string& offerName);
    void RegisterTouch(int touch);
    // A flow or a confirmation step is running.
    bool IsShowingOffers() const { return currentOffersQueue.has_value() || currentConfirmUI != nullptr; }
    Database* GetDatabase() const { return database.get(); }
    // The tray icon of the scene; each icon registers itself when made.
    TimerView* TimerIcon() const;
    void SetTimerIcon(TimerView* icon);
    const std::optional<TimeOffer>& CurrentTimeOffer() const { return currentTimeOffer; }
    OffersProvider* Provider() const { return provider.get(); }

protected:
    void UniqueAwake() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    // The back key while an offer view is up: its close or confirm answers, as its button would.
    bool TakeBackKey();
    void SetTags();
    // Lobbies and rooms get the idle-ad controller and the tray icon.
    void SceneLoaded();
    void SceneStartLoading();

    // Time-limited offers.
    static bool IsValidTimeOffer(const OfferItem& offer);
    bool HasValidTimeOffer() const;
    TimeOffer CreateTimeOffer(const OfferItem& offer);
    engine::Routine ShowTimeOffer(TimeOffer timeOffer);
    engine::Routine UpdateTimer();
    void CheckCurrentTimeOfferClosing(bool success);
    void SaveCurrentTimeOffer();
    void LoadTimeOffer();
    void TryToShowTimerIcon();
    void TrayClicked();
    void IconTimedOut();
    void CreateAdProviders();
    // Coins an ad network owes from before this start (offer walls), shown as a confirmation.
    void CheckInitialReward();
    void ShowInitialReward(IAdProvider& provider);
    engine::Routine ShowInitialRewardAfterFlow(std::shared_ptr<Offers::OfferUIData> ui, engine::Json reward);
    std::optional<std::deque<OfferItem>> TryToGetLocationScenario(ScenarioLocation location);
    bool CanShowOffer(const OfferItem& offer);
    void PrintCheck(const std::string& why) const;
    bool IsOfferAssetBundlePreloaded(const Offers::OfferUIData* ui);
    struct AdChoice {
        IAdProvider* provider = nullptr;
        std::string network, placement;
    };
    AdChoice TryGetAdProvider(const ::AdData& adData);
    bool CanShowAd(IAdProvider& provider, const std::string& adType, const std::string& placement);
    bool HasLocalTemplate(const std::string& name) const;

    bool SelectNextOffer();
    void StartOfferRoutine(OfferItem offer);
    engine::Routine ShowOffer(OfferItem offer);
    engine::Routine ShowOfferUI(std::shared_ptr<Offers::OfferUIData> ui);
    void ShowPopup(const std::string* localTemplate, const Offers::OfferUIData& ui);
    void FailView();
    void StartOffersShowing();
    void FinishOffersShowing();
    void OnActionProcessed(const OfferActionEventArgs& e);
    engine::Routine NextPopup(std::shared_ptr<OfferActionEventArgs> e);
    engine::Routine DestroyOffer();
    engine::Routine ProcessSuccessfulOffer();
    void ShowConfirmPopup(std::shared_ptr<Offers::OfferUIData> ui, const engine::Json& reward);
    void OnOfferFinished();
    // Routines of the show flow; a failed view stops these and nothing else the manager hosts.
    engine::RoutineHandle StartFlowRoutine(engine::Routine routine);
    void StopFlowRoutines();

    std::vector<std::unique_ptr<OfferPopupAction>> actions;
    std::unique_ptr<ActionsFactory> actionsFactory;
    engine::Ref<ApplicationManager> applicationManager;
    engine::Ref<DownloadManager> assetManager;
    std::shared_ptr<Offers::OfferUIData> currentConfirmUI;
    ScenarioLocation currentLocation = ScenarioLocation::Tray;
    std::optional<OfferItem> currentOffer;
    std::optional<std::deque<OfferItem>> currentOffersQueue;
    std::unique_ptr<Database> database;
    std::unique_ptr<OffersDatabase> offersDatabase;
    std::int64_t gameBalance = 0;
    std::unique_ptr<OffersProvider> provider;
    engine::Ref<ScenesManager> scenesManager;
    engine::Ref<ResourcesManager> tagsProvider;
    std::optional<OfferFinishedEventArgs> lastFinishOfferEventArgs;
    bool isInitialized = false;
    bool holdsGame = false;
    std::unique_ptr<AdTimer> adTimer;
    std::vector<std::unique_ptr<IAdProvider>> ownedProviders;
    std::map<std::string, IAdProvider*> adProviders;
    std::map<std::string, IAdProvider*> adProvidersWithoutTimeFilters;
    std::vector<engine::RoutineHandle> flowRoutines;
    engine::Ref<engine::GameObject> currentView;
    std::optional<TimeOffer> currentTimeOffer;
    engine::RoutineHandle timerRoutine;
    engine::Ref<TimerView> timerIcon;
    engine::SubscriptionSet iconSubscriptions_;
    engine::SubscriptionSet subscriptions_;
    std::vector<engine::Subscription> actionSubscriptions_;
};
