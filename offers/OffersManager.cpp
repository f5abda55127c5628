/*
 * Runs offer flows: entering a location fetches a queue, the first showable offer becomes a view
 * with actions, and an action's result leads to a confirmation, the next offer or the end. The
 * steps share currentOffersQueue, currentOffer, currentConfirmUI, currentView and actions, while
 * holdsGame marks that time and other popups are held. UniqueAwake must run before Initialize,
 * since it creates the database and factory that SetTags uses. Beside the queue, one time-limited
 * offer can wait behind a tray icon and is saved between launches.
 */
#include "offers/OffersManager.h"

#include <stdexcept>

#include "ads/AdMobManager.h"
#include "ads/AdProviderWithTimeFilter.h"
#include "ads/IdleAdController.h"
#include "framework/startup/ApplicationManager.h"
#include "framework/log/Logger.h"
#include "framework/log/LoggerGroups.h"
#include "framework/ResourcesManager.h"
#include "framework/startup/ScenesManager.h"
#include "framework/content/CheckAssetBundleAction.h"
#include "framework/content/DownloadManager.h"
#include "game_core/player/Player.h"
#include "game_core/flow/RulecoreAdapter.h"
#include "game_core/flow/TimeManager.h"
#include "offers/ActionsFactory.h"
#include "offers/banners/BannersManager.h"
#include "offers/OfferActions.h"
#include "offers/OfferPopup.h"
#include "popups/ESCHandler.h"
#include "offers/config/OffersConfigurationProvider.h"
#include "offers/OffersDatabase.h"
#include "offers/OffersProvider.h"
#include "offers/OffersTemplates.h"
#include "offers/TimerView.h"
#include "offers/UIElement.h"
#include "framework/persistence/PersistenceManager.h"
#include "platform/engine/Templates.h"
#include "popups/PopupLayout.h"
#include "popups/PopupsManager.h"
#include "services/Database.h"
#include "services/debug/DebugPanel.h"
#include "store/PaymentManager.h"

namespace {
constexpr const char* kGroup = LoggerGroups::OFFERS_MANAGER;

// Decides where a template comes from: with an address it is loaded from an asset bundle, without
// one it must be a local template.
bool HasUrl(const Offers::TemplateData& t) { return t.assetBundleUrl && !t.assetBundleUrl->empty(); }
}  // namespace

// Defined here, where the types held by the unique_ptr members are complete, as destroying them
// requires.
OffersManager::OffersManager() = default;
OffersManager::~OffersManager() = default;

void OffersManager::UniqueAwake() {
    BaseGenericSingleton::UniqueAwake();
    database = std::make_unique<Database>();  // creates its file and tables
    offersDatabase = std::make_unique<OffersDatabase>(*database);
    // The actions' timeouts start as flow routines, so StopFlowRoutines ends them together with
    // the rest of the flow.
    actionsFactory = std::make_unique<ActionsFactory>(
        [this](engine::Routine r) { return StartFlowRoutine(std::move(r)); },
        [this](const engine::RoutineHandle& h) { StopRoutine(h); }, DEFAULT_AD_TIME_OUT_SECONDS);
    ESCHandler::AddTarget(this, ESCHandler::Layer::OverPopups, [this] { return TakeBackKey(); });
}

// Returns whether the key was used up. Once an action has reported, the key is swallowed without
// asking anyone, so a second press cannot make an action report again.
bool OffersManager::TakeBackKey() {
    engine::GameObject* view = currentView.Get();
    if (!view || !view->ActiveInHierarchy()) return false;
    // The view is on top: the key never reaches what is behind it, even when it has no way out.
    for (auto& action : actions)
        if (action->Reported()) return true;
    for (auto& action : actions)
        if (action->OnBackKey()) break;
    return true;
}

// Actions are disposed first because they hold provider pointers and subscriptions. The two
// provider maps hold plain pointers into ownedProviders, so they are emptied before the owners go.
void OffersManager::OnDestroy() {
    for (auto& action : actions) action->Dispose();
    actions.clear();
    actionSubscriptions_.clear();
    subscriptions_.Clear();
    adProviders.clear();
    adProvidersWithoutTimeFilters.clear();
    ownedProviders.clear();
}

// Takes effect once. SetTags must precede CreateAdProviders, which asks the offers provider for
// placements, and isInitialized is set only after both, so no location yields an offer before
// then.
void OffersManager::Initialize() {
    if (isInitialized) return;
    applicationManager = ApplicationManager::Instance();
    if (ApplicationManager* app = applicationManager.Get()) {
        subscriptions_ += app->SessionStart.Subscribe([this] {
            Player* player = Player::Instance();
            if (player && player->Info && database)
                database->RecordStartSession(player->Statistic().GetCurrentDay(), player->Statistic().LaunchNumber());
        });
        subscriptions_ += app->SessionEnd.Subscribe([this] {
            if (database) database->RecordEndSession();
        });
    }
    if (PaymentManager* payments = PaymentManager::Instance()) {
        // Store results are recorded here whether or not an offer led to the purchase: 1 for a
        // success, 0 for an error.
        subscriptions_ += payments->PurchaseSucceeded.Subscribe([this](const PurchaseArgs& e) {
            if (database) database->RecordPurchase(e.ProductId, 1);
        });
        subscriptions_ += payments->PurchaseError.Subscribe([this](const PurchaseErrorArgs& e) {
            if (database) database->RecordPurchase(e.ProductId, 0);
        });
    }
    scenesManager = ScenesManager::Instance();
    if (ScenesManager* scenes = scenesManager.Get()) {
        subscriptions_ += scenes->LevelLoaded.Subscribe([this] { SceneLoaded(); });
        subscriptions_ += scenes->LevelStartLoading.Subscribe([this] { SceneStartLoading(); });
        // The current scene may have loaded before the subscription above, so it is handled by
        // hand.
        SceneLoaded();
    }
    // The views and the wait view show with the popups, over them.
    if (PopupsManager* popups = PopupsManager::Instance())
        if (engine::Transform* root = popups->GetPopupsTransform()) {
            if (popupTemplate) popupTemplate->transform()->SetParent(root, false);
            if (waitView) waitView->transform()->SetParent(root, false);
        }
    assetManager = DownloadManager::Instance();
    tagsProvider = ResourcesManager::Instance();
    SetTags();
    CreateAdProviders();
    if (ResourcesManager* tags = tagsProvider.Get()) {
        subscriptions_ += tags->Changed.Subscribe([this] {
            // A failed reload is logged instead of reaching whoever raised Changed. If building
            // the new provider throws, the old one stays in use.
            try {
                SetTags();
            } catch (const std::exception& e) {
                Logger::LogErrorFormat("Failed to set tags to offers manager {0}", kGroup, e.what());
            }
        });
    }
    isInitialized = true;
    // Listeners may start a flow right here, before the saved time offer is loaded; LoadTimeOffer
    // therefore looks at the queue before it shows the icon.
    Initialized.Raise();
    LoadTimeOffer();
    CheckInitialReward();
}

// Uses the unfiltered providers, as coins already owed have nothing to do with the interval
// between ads. A provider that is still starting is asked when it raises Initialized.
void OffersManager::CheckInitialReward() {
    for (auto& [key, ad] : adProvidersWithoutTimeFilters) {
        if (ad->IsInitialized()) {
            ShowInitialReward(*ad);
        } else {
            IAdProvider* waited = ad;
            subscriptions_ += ad->Initialized().Subscribe([this, waited] { ShowInitialReward(*waited); });
        }
    }
}

// Turns an amount the provider still owes into a reward, using the "OfferWall" action of one of
// its offers as the rate. With 250 owed and a context reward of {"Coins": 1}, the player gets
// {"Coins": 250} through that offer's confirmation view.
void OffersManager::ShowInitialReward(IAdProvider& ad) {
    const int amount = ad.InitialReward();
    if (amount <= 0 || !provider) return;
    for (const auto& record : provider->GetAdOffers(ad.Name())) {
        if (!record || !record->ui_data || !record->ui_data->confirmPopup) continue;
        if (record->ui_data->actionsData)
            for (const auto& action : *record->ui_data->actionsData) {
                if (action.name != "OfferWall") continue;
                engine::Json reward = OfferWallAdAction::GetReward(&action, amount);
                if (reward.is_null()) continue;
                // Owed coins wait for a flow on screen to end rather than take its place.
                StartRoutine(ShowInitialRewardAfterFlow(record->ui_data->confirmPopup, std::move(reward)));
                return;
            }
        return;
    }
}

// The parameters are taken by value because the routine may go on long after its caller has
// returned.
engine::Routine OffersManager::ShowInitialRewardAfterFlow(std::shared_ptr<Offers::OfferUIData> ui, engine::Json reward) {
    if (IsShowingOffers()) {
        engine::WaitWhile flow([this] { return IsShowingOffers(); });
        co_await std::move(flow);
    }
    ShowConfirmPopup(std::move(ui), reward);
}

// Rebuilds what depends on the configuration, both at start and after a change. On the first call
// adProviders is still empty and CreateAdProviders hands out the placements; later calls update
// the running providers.
void OffersManager::SetTags() {
    ResourcesManager* tags = ResourcesManager::Instance();
    if (!tags) return;
    tagsProvider = tags;
    provider = std::make_unique<OffersProvider>(OffersConfigurationProvider(*tags), *offersDatabase, "en");
    std::vector<std::shared_ptr<AssetBundleData>> bundles;
    for (const auto& t : GetAssetBundlesConfig())
        if (HasUrl(t)) bundles.push_back(std::make_shared<AssetBundleData>(*t.assetBundleUrl, t.crc, true));
    AssetBundles = std::move(bundles);
    float timeOut = DEFAULT_AD_TIME_OUT_SECONDS;
    // Set again on failure, so the default holds whatever the failed read left in the variable.
    if (!tags->TryGetObjectByTag("ad_time_out_seconds", timeOut)) timeOut = DEFAULT_AD_TIME_OUT_SECONDS;
    actionsFactory->AdTimeOutSeconds = timeOut;
    if (!adProviders.empty()) {
        auto placements = provider->GetAdPlacementsByProviders();
        for (auto& [key, ad] : adProviders)
            if (const auto* list = placements.Find(key)) ad->UpdatePlacements(*list);
    }
}

void OffersManager::SceneLoaded() {
    ScenesManager* scenes = scenesManager.Get();
    if (scenes && (scenes->IsLobby() || scenes->IsGame())) {
        IdleAdController::AddToScene();
        if (scenes->IsGame()) BannersManager::AddToScene();
        // The scene's tray icon sits with the popups; it goes when the scene does.
        PopupsManager* popups = PopupsManager::Instance();
        if (!timerIcon && popups && popups->GetPopupsTransform() && engine::Templates::Exists(OffersTemplates::TrayIcon))
            if (engine::GameObject* icon = engine::Templates::Instantiate(OffersTemplates::TrayIcon, popups->GetPopupsTransform()))
                SetTimerIcon(icon->GetComponent<TimerView>());
    }
    // Also covers an icon that was already there, for which SetTimerIcon has not just run.
    TryToShowTimerIcon();
}

// Clearing the reference at once lets the next SceneLoaded create a fresh icon for its own scene.
void OffersManager::SceneStartLoading() {
    if (TimerView* icon = timerIcon.Get()) engine::Destroy(icon->gameObject());
    SetTimerIcon(nullptr);
}

TimerView* OffersManager::TimerIcon() const { return timerIcon.Get(); }

// The old icon's subscriptions go first, so it can no longer open or expire the offer. Null only
// detaches.
void OffersManager::SetTimerIcon(TimerView* icon) {
    iconSubscriptions_.Clear();
    timerIcon = icon;
    if (!icon) return;
    iconSubscriptions_ += icon->ButtonClick.Subscribe([this] { TrayClicked(); });
    iconSubscriptions_ += icon->TimerFinished.Subscribe([this] { IconTimedOut(); });
    TryToShowTimerIcon();
}

// Tells whether an offer could wait in the tray: it needs a time above 0 and timer data that
// supports the tray. HasValidTimeOffer asks the same of the offer already running, along with time
// left.
bool OffersManager::IsValidTimeOffer(const OfferItem& offer) {
    if (!offer.Data || offer.Data->time <= 0) return false;
    auto ui = offer.UIData();
    return ui && ui->timerData && ui->timerData->supportTray;
}

bool OffersManager::HasValidTimeOffer() const {
    return currentTimeOffer && currentTimeOffer->TimeLeft() > 0 && currentTimeOffer->IsSupportTray();
}

// The same offer shown again continues as a copy of the running one, so a timer already started is
// not started anew; SetOffer only refreshes the item inside it.
TimeOffer OffersManager::CreateTimeOffer(const OfferItem& offer) {
    if (currentTimeOffer && currentTimeOffer->Id() == offer.Id) {
        TimeOffer reused = *currentTimeOffer;
        reused.SetOffer(offer);
        return reused;
    }
    return TimeOffer(offer);
}

// The timer starts after ShowOffer has finished, so loading a bundle does not use up the player's
// time. An offer reopened from the tray has Started set and keeps counting.
engine::Routine OffersManager::ShowTimeOffer(TimeOffer timeOffer) {
    currentTimeOffer = timeOffer;
    currentOffer = timeOffer.Offer();
    co_await ShowOffer(timeOffer.Offer());
    // The offer can be dropped during the wait above, for example by IconTimedOut.
    if (!currentTimeOffer) co_return;
    if (!currentTimeOffer->Started) currentTimeOffer->StartTimer();
    SaveCurrentTimeOffer();
    // Stops an earlier countdown so that two never write to the label together.
    if (timerRoutine.IsRunning()) StopRoutine(timerRoutine);
    timerRoutine = StartFlowRoutine(UpdateTimer());
}

// Drives the countdown on the view. The actions of a view share the same elements, so the first
// one serves to find them; a view without actions gets no countdown.
engine::Routine OffersManager::UpdateTimer() {
    if (actions.empty() || !currentTimeOffer) co_return;
    OfferPopupAction* first = actions.front().get();
    auto data = currentTimeOffer->TimerData();
    Offers::TimerData timer = data ? *data : Offers::TimerData{};
    engine::GameObject* ordinary = first->GetSceneObjectById(timer.ordinaryBlockId);
    engine::GameObject* clock = first->GetSceneObjectById(timer.clockBlockId);
    engine::GameObject* timeUp = first->GetSceneObjectById(timer.clockBlockTimeIsUpId);
    engine::GameObject* labelObject = first->GetSceneObjectById(timer.timeLabelId);
    engine::Ref<engine::UILabel> label = labelObject ? labelObject->GetComponentInChildren<engine::UILabel>(true) : nullptr;
    // Kept as references that are read again on each use, because the view can be destroyed
    // between two frames.
    engine::Ref<engine::GameObject> clockRef = clock, timeUpRef = timeUp;
    if (ordinary) {
        ordinary->SetActive(false);
        if (clock) clock->SetActive(true);
    }
    int shown = 0;
    while (currentTimeOffer) {
        int left = currentTimeOffer->TimeLeft();
        // The label is written only when the number changes, not on each frame.
        if (left != shown) {
            shown = left;
            if (auto* l = label.Get())
                l->SetText(FormatUtility::FormatToTime(left, timer.fullFormat ? FormatUtility::TimeFormat::HMS
                                                                               : currentTimeOffer->Format()));
        }
        co_await engine::NextFrame{};
        // The value was read before the frame wait, so the last second stays on screen for a frame
        // before the time-is-up block appears and the actions are told.
        if (left <= 0) {
            if (auto* up = timeUpRef.Get()) {
                if (auto* c = clockRef.Get()) c->SetActive(false);
                up->SetActive(true);
            }
            for (auto& action : actions) action->TimeOut();
            co_return;
        }
    }
}

// Must run while currentOffer is still the offer that ended. A time offer survives only to wait in
// the tray: closed unsold with 120 seconds left it stays, but a success or 0 seconds drops it and
// clears the save. The ids are compared because another offer may be shown while one waits.
void OffersManager::CheckCurrentTimeOfferClosing(bool success) {
    if (!currentTimeOffer || !currentOffer || currentTimeOffer->Id() != currentOffer->Id) return;
    if (success || !currentTimeOffer->IsSupportTray() || currentTimeOffer->TimeLeft() <= 0) {
        currentTimeOffer.reset();
        SaveCurrentTimeOffer();
    }
}

void OffersManager::SaveCurrentTimeOffer() {
    // An offer that could not return through the tray is saved as empty text, which LoadTimeOffer
    // takes as none.
    PersistenceManager::SetString(TIME_OFFER_KEY, HasValidTimeOffer() ? currentTimeOffer->ToJson() : "");
    PersistenceManager::Save();
}

void OffersManager::LoadTimeOffer() {
    std::string text = PersistenceManager::GetString(TIME_OFFER_KEY, "");
    if (text.empty()) return;
    auto loaded = TimeOffer::FromJson(text);
    // Time may have run out while the game was closed; such an offer is not taken up.
    if (!loaded || loaded->TimeLeft() <= 0) return;
    currentTimeOffer = std::move(loaded);
    if (!currentOffersQueue) TryToShowTimerIcon();
}

// Decides afresh from the time offer, the flow and the scene, so callers can use it after a change
// without knowing whether the icon was visible.
void OffersManager::TryToShowTimerIcon() {
    TimerView* icon = timerIcon.Get();
    if (!icon) return;
    ScenesManager* scenes = scenesManager.Get();
    if (HasValidTimeOffer() && !IsShowingOffers() && scenes && (scenes->IsLobby() || scenes->IsGame()))
        icon->Show(*currentTimeOffer);
    else
        icon->Hide();
}

// Opens the waiting offer directly, because CanShowOffer turns away an offer that already waits in
// the tray.
void OffersManager::TrayClicked() {
    if (currentOffersQueue || IsShowingOffers() || !HasValidTimeOffer()) return;
    // The way back still needs its view on disk, like any offer.
    const OfferItem& waiting = currentTimeOffer->Offer();
    if (!waiting.Data || !waiting.Data->ui_data || !IsOfferAssetBundlePreloaded(waiting.Data->ui_data.get())) {
        Logger::LogErrorFormat("Offer {0} asset bundle isn't preloaded", kGroup, waiting.Id);
        TryToShowTimerIcon();
        return;
    }
    currentLocation = ScenarioLocation::Tray;
    // An empty queue, unlike none, marks a running flow. If the offer is closed unsold,
    // SelectNextOffer finds nothing more and ends the flow.
    currentOffersQueue = std::deque<OfferItem>{};
    // Nothing of an earlier flow's reward or paid product may carry over into this one.
    actionsFactory->SetReward(nullptr);
    actionsFactory->SetPaidProduct(std::nullopt);
    StartOffersShowing();
    TimeOffer timeOffer = *currentTimeOffer;
    OfferItem offer = timeOffer.Offer();
    // Packs are priced only when the offer has none, so one that still carries its packs comes
    // back with the same ones. The result goes into a copy, which ShowTimeOffer makes the current
    // time offer.
    if (offer.CategoryType == 0 && provider && offer.Products.empty()) {
        provider->SetOfferTiers(offer);
        timeOffer.SetOffer(offer);
    }
    StartFlowRoutine(ShowTimeOffer(timeOffer));
}

// The offer is cleared before saving, so the save then holds none and the offer does not return at
// the next launch.
void OffersManager::IconTimedOut() {
    currentTimeOffer.reset();
    SaveCurrentTimeOffer();
}

// Registers a network twice under one key: the time-filtered provider shows ads and gets
// placements, while the bare one is asked for initial rewards.
void OffersManager::CreateAdProviders() {
    ResourcesManager* tags = tagsProvider.Get();
    if (!tags) return;
    adTimer = std::make_unique<AdTimer>(*tags, "min_interstitial_interval_minutes");
    auto admob = std::make_unique<AdMobManager>(this);
    if (admob->IsSupported()) {
        admob->SetName("AdMob");
        auto filtered = std::make_unique<AdProviderWithTimeFilter>(*admob, *adTimer);
        adProviders["AdMob"] = filtered.get();
        adProvidersWithoutTimeFilters["AdMob"] = admob.get();
        // Moving the owners leaves the objects where they are, so the plain pointers stored in the
        // maps stay valid.
        ownedProviders.push_back(std::move(admob));
        ownedProviders.push_back(std::move(filtered));
    }
    auto placements = provider ? provider->GetAdPlacementsByProviders() : OffersProvider::Placements{};
    for (auto& [key, ad] : adProviders) {
        const auto* list = placements.Find(key);
        if (!list) continue;
        // A network that fails to start is logged and the others still get their turn. One without
        // placements is not started at all.
        try {
            ad->Initialize(*list);
        } catch (const std::exception& e) {
            Logger::LogErrorFormat("Failed to initialize ad Provider {0} error {1}", LoggerGroups::AD_PLUGINS, key, e.what());
        }
    }
}

void OffersManager::OnApplicationPause(bool paused) {
    if (!isInitialized) return;
    for (auto& [key, ad] : adProviders) ad->PauseChanged(paused);
}

void OffersManager::WithdrawConsent() {
    if (!isInitialized) return;
    for (auto& [key, ad] : adProviders) {
        // Caught for each provider, so one failure does not keep the others from being told.
        try {
            ad->WithdrawConsent();
        } catch (const std::exception& e) {
            Logger::LogErrorFormat("Failed to Withdraw Consent. Provider {0} error {1}", LoggerGroups::AD_PLUGINS, key,
                                   e.what());
        }
    }
}

std::vector<Offers::TemplateData> OffersManager::GetAssetBundlesConfig() {
    return provider ? provider->GetAssetBundlesConfig() : std::vector<Offers::TemplateData>{};
}

std::vector<std::string> OffersManager::GetAllOffers() {
    std::vector<std::string> ids;
    if (provider && provider->OffersConfig)
        for (const auto& [id, data] : provider->OffersConfig->items) ids.push_back(id);
    return ids;
}

void OffersManager::RegisterTouch(int touch) {
    if (database) database->RecordTouch(touch);
}

// ---- availability ----

std::optional<std::deque<OfferItem>> OffersManager::TryToGetLocationScenario(ScenarioLocation location) {
    // While one flow is showing no location yields a queue, which keeps flows from overlapping.
    if (!isInitialized || !provider || IsShowingOffers()) return std::nullopt;
    ScenarioLocationConfig scenario = provider->GetLocationScenario(location);
    if (scenario.OffersQueue.empty()) return std::nullopt;
    return std::move(scenario.OffersQueue);
}

// Walks the queue in the order SelectNextOffer would, but starts nothing. The output offer is
// written only when the result is true.
bool OffersManager::CanShowOffer(ScenarioLocation location, OfferItem& offer) {
    auto queue = TryToGetLocationScenario(location);
    if (!queue) return false;
    for (const auto& item : *queue) {
        if (CanShowOffer(item)) {
            offer = item;
            return true;
        }
    }
    return false;
}

bool OffersManager::CanShowOffer(ScenarioLocation location) {
    OfferItem offer;
    return CanShowOffer(location, offer);
}

// The name must be listed in localPopups and also exist as a template; either alone is not enough.
bool OffersManager::HasLocalTemplate(const std::string& name) const {
    for (const auto& local : localPopups)
        if (local == name) return engine::Templates::Exists(name);
    return false;
}

// Follows the chain of confirmation views too, because a success needs the next view straight
// away. A local offer view whose confirmation sits in a bundle not yet on disk gives false; the
// end of the chain gives true.
bool OffersManager::IsOfferAssetBundlePreloaded(const Offers::OfferUIData* ui) {
    if (!ui || !ui->templateData) return true;
    const Offers::TemplateData& t = *ui->templateData;
    if (!HasUrl(t)) {
        if (!HasLocalTemplate(t.templateName)) return false;
    } else {
        // An address the download manager does not know is not on disk, whatever "needs no
        // preload" would say of it.
        DownloadManager* downloads = assetManager.Get();
        if (!downloads || !downloads->IsAssetBundleRegistered(*t.assetBundleUrl) ||
            downloads->IsNeedToPreloadAssetBundle(*t.assetBundleUrl))
            return false;
    }
    return IsOfferAssetBundlePreloaded(ui->confirmPopup.get());
}

void OffersManager::PrintCheck(const std::string& why) const {
    // The testers' text panel names the offer the manager is on; outside a flow it stays quiet.
    if (currentOffer) DebugPanel::Print("Offer " + currentOffer->Id + why, DebugPanelGroup::Offers);
}

// The gate for queued offers: it checks the record, the tray, the view and its bundle, and last
// what the category needs. Category 1 needs a provider with an ad ready now, category 0 an
// initialized store.
bool OffersManager::CanShowOffer(const OfferItem& offer) {
    const std::string id = offer.Id;
    if (!offer.Data) {
        Logger::LogFormat("Offer {0} data == null", id);
        PrintCheck(" data == null");
        return false;
    }
    // An offer waiting in the tray is reached through its icon, so the queue passes over it while
    // its time runs.
    if (IsValidTimeOffer(offer) && HasValidTimeOffer() && currentTimeOffer->Id() == id) {
        Logger::LogFormat("Offer {0} skip time offer", id);
        PrintCheck(" skip time offer");
        return false;
    }
    // Without a view data nothing could come on screen, and no result would end the flow.
    if (!offer.Data->ui_data) {
        Logger::LogFormat("Offer {0} has no view", id);
        return false;
    }
    if (!IsOfferAssetBundlePreloaded(offer.Data->ui_data.get())) {
        Logger::LogFormat("Offer " + id + " asset bundle isn't preloaded");
        PrintCheck(" asset bundle isn't preloaded");
        return false;
    }
    switch (offer.CategoryType) {
        case 1: {
            auto adData = offer.AdData();
            if (!adData) return false;
            // Only tests for a provider; ShowOffer chooses again, since readiness can change in
            // between.
            if (TryGetAdProvider(*adData).provider) return true;
            Logger::LogFormat("Offer " + id + " ad don't ready");
            PrintCheck(" ad don't ready");
            return false;
        }
        case 0: {
            // A paid pack needs a reward and a confirmation view, or the player would pay for nothing.
            const auto& ui = *offer.Data->ui_data;
            if (ui.actionsData) {
                for (const auto& action : *ui.actionsData) {
                    if (action.name != "BuyCoins") continue;
                    bool hasReward = action.context.is_object() && action.context.contains("Reward") &&
                                     action.context["Reward"].is_object();
                    if (!hasReward || !ui.confirmPopup) {
                        Logger::LogErrorFormat("Offer {0} sells a pack without a reward or a confirmation view", kGroup, id);
                        return false;
                    }
                }
            }
            PaymentManager* payments = PaymentManager::Instance();
            if (payments && payments->IsInitialized()) return true;
            Logger::LogFormat("Offer " + id + " Payment Isn't initialized");
            PrintCheck(" Payment Isn't initialized");
            return false;
        }
        // Category 2, the social offers, ends here as well, so the queue passes over them.
        default:
            return false;
    }
}

// The order of the record's list is the order of preference: the first registered provider that
// can show the ad type at its placement wins. If the first entry's network is not registered, the
// second is tried; with none left the choice has a null provider.
OffersManager::AdChoice OffersManager::TryGetAdProvider(const ::AdData& adData) {
    if (adData.adProviders) {
        for (const auto& element : *adData.adProviders) {
            auto it = adProviders.find(element.provider);
            if (it == adProviders.end()) continue;
            if (CanShowAd(*it->second, adData.adType, element.placement))
                return {it->second, element.provider, element.placement};
        }
    }
    return {};
}

// A single purchase turns interstitials off, while rewarded videos and offer walls stay available.
// An unknown ad type is refused.
bool OffersManager::CanShowAd(IAdProvider& ad, const std::string& adType, const std::string& placement) {
    if (adType == "Interstitial") {
        PaymentManager* payments = PaymentManager::Instance();
        if (payments && payments->PurchaseCount() > 0) return false;
        return ad.CanShowInterstitial(placement);
    }
    if (adType == "RewardedVideo") return ad.CanShowRewardedVideo(placement);
    if (adType == "OfferWall") return ad.CanShowOfferWall(placement);
    return false;
}

// ---- the show flow ----

bool OffersManager::EnterToOfferLocation(ScenarioLocation location, const engine::Json& reward) {
    Logger::LogFormat("Location: {0}", ScenarioLocationName(location));
    try {
        auto queue = TryToGetLocationScenario(location);
        if (!queue) return false;
        // The factory and the location are filled before SelectNextOffer, because the routine it
        // starts reads them when it creates and reports actions.
        actionsFactory->SetReward(reward);
        actionsFactory->SetPaidProduct(std::nullopt);
        currentLocation = location;
        currentOffersQueue = std::move(queue);
        if (TimerView* icon = timerIcon.Get(); icon && icon->IsShown()) icon->Hide();
        // The game is held only once an offer has been chosen. With nothing to show,
        // SelectNextOffer itself clears the flow and releases the game if it was held.
        if (SelectNextOffer()) {
            StartOffersShowing();
            return true;
        }
        return false;
    } catch (const std::exception& e) {
        Logger::LogErrorFormat("Error on EnterToOfferLocation Location: {0} Error: {1}", kGroup,
                               ScenarioLocationName(location), e.what());
        // The offer that threw was already taken off the queue, so this goes on with the one after
        // it.
        if (SelectNextOffer()) {
            StartOffersShowing();
            return true;
        }
        return false;
    }
}

void OffersManager::ShowTestOfferByName(const std::string& offerName) {
    if (!provider || !provider->OffersConfig) return;
    const auto* record = provider->OffersConfig->items.Find(offerName);
    if (!record || !*record || IsShowingOffers()) return;
    // The test path checks the view as every other path does: an unknown one fails at once.
    if (!(*record)->ui_data || !IsOfferAssetBundlePreloaded((*record)->ui_data.get())) {
        Logger::LogErrorFormat("Offer {0} asset bundle isn't preloaded", kGroup, offerName);
        return;
    }
    OfferItem item;
    item.Sequence = "Test";
    item.Category = "Test";
    // Without products the record is treated as an ad offer (1), otherwise as a purchase (0),
    // whose packs are then priced below.
    item.CategoryType = (*record)->products.empty() ? 1 : 0;
    item.Data = *record;
    item.Id = offerName;
    currentLocation = ScenarioLocation::Test;
    // The empty queue ends the test flow after this one offer.
    currentOffersQueue = std::deque<OfferItem>{};
    if (item.CategoryType == 0) provider->SetOfferTiers(item);
    currentOffer = item;
    StartOffersShowing();
    StartOfferRoutine(item);
}

// Takes an offer off the queue before checking it, so none is tried twice and the loop ends. For a
// queue of A, B, C with A not ready, B starts and C stays for the next call.
bool OffersManager::SelectNextOffer() {
    while (currentOffersQueue && !currentOffersQueue->empty()) {
        OfferItem offer = std::move(currentOffersQueue->front());
        currentOffersQueue->pop_front();
        // Set before the check, because PrintCheck prints only while there is a current offer.
        currentOffer = offer;
        if (!CanShowOffer(offer)) continue;
        if (offer.CategoryType == 0 && provider) {
            // Packs are priced only for the offer chosen. currentOffer was copied before that and
            // must be assigned again, as NextPopup reads its products.
            provider->SetOfferTiers(offer);
            currentOffer = offer;
        }
        StartOfferRoutine(std::move(offer));
        return true;
    }
    // The queue has run out: the flow's state is cleared, the game released, and the icon
    // considered last because it stays hidden while offers are showing.
    currentConfirmUI = nullptr;
    currentOffer.reset();
    currentOffersQueue.reset();
    FinishOffersShowing();
    TryToShowTimerIcon();
    return false;
}

// Both branches end in ShowOffer; a time above 0 only wraps it with the timer.
void OffersManager::StartOfferRoutine(OfferItem offer) {
    if (offer.Data && offer.Data->time > 0) StartFlowRoutine(ShowTimeOffer(CreateTimeOffer(offer)));
    else StartFlowRoutine(ShowOffer(std::move(offer)));
}

engine::Routine OffersManager::ShowOffer(OfferItem offer) {
    // Taken before the offer can change it; NextPopup records this balance with the result.
    gameBalance = RulecoreAdapter::GameBalance();
    std::shared_ptr<Offers::OfferUIData> ui = offer.UIData();
    if (offer.CategoryType == 1) {
        // No provider chosen now means none: an earlier offer's provider must not play this one.
        AdChoice choice = offer.AdData() ? TryGetAdProvider(*offer.AdData()) : AdChoice{};
        actionsFactory->SetAdProvider(choice.provider, choice.network, choice.placement);
    } else if (offer.CategoryType == 0) {
        // The factory gets its provider or products before the view is built, since ShowPopup
        // creates the actions from them.
        actionsFactory->SetProducts(offer.Products);
    }
    co_await ShowOfferUI(ui);
}

// Without a template the actions run with no view, as an interstitial can; otherwise the view
// comes from a local template or a bundle. The shared pointer is taken by value so the view data
// lives through the waits.
engine::Routine OffersManager::ShowOfferUI(std::shared_ptr<Offers::OfferUIData> ui) {
    if (!ui) co_return;
    if (!ui->templateData) {
        ShowPopup(nullptr, *ui);
        co_return;
    }
    const Offers::TemplateData t = *ui->templateData;
    if (!HasUrl(t)) {
        if (!HasLocalTemplate(t.templateName)) {
            Logger::LogErrorFormat("Failed to find local popup {0}", LoggerGroups::OFFERS_PROVIDER, t.templateName);
            FailView();
            co_return;
        }
        ShowPopup(&t.templateName, *ui);
        co_return;
    }
    auto check = std::make_shared<CheckAssetBundleAction>(*t.assetBundleUrl, assetManager.Get());
    check->Execute();
    // The lambda's plain pointer stays valid because this routine's own frame keeps the check
    // alive until the wait is over.
    co_await engine::WaitUntil([c = check.get()] { return c->Finished(); });
    std::string error = check->Error();
    if (error.empty()) {
        DownloadManager* downloads = assetManager.Get();
        auto request = downloads ? downloads->LoadAssetFromAssetBundleAsync(t.templateName, *t.assetBundleUrl,
                                                                            engine::AssetType::GameObject)
                                 : nullptr;
        if (request) {
            co_await request;
            if (engine::GameObject* prototype = request->GetAsset().AsGameObject()) {
                engine::GameObject* copy = engine::Instantiate(prototype, popupTemplate ? popupTemplate->transform() : nullptr);
                currentView = copy;
                // No template name is passed: currentView already holds the copy, and a name would
                // make ShowPopup create another.
                ShowPopup(nullptr, *ui);
                co_return;
            }
        }
        // The bundle loads but lacks the template: the view data shows without a view.
        ShowPopup(nullptr, *ui);
        co_return;
    }
    Logger::LogErrorFormat("Failed to load offer {0} with error {1}", LoggerGroups::OFFERS_PROVIDER, *t.assetBundleUrl, error);
    FailView();
}

// Dresses the shared host popup with this view's animations and sounds, then creates the actions
// on the view's elements. Without a view the actions get an empty element list and still run.
void OffersManager::ShowPopup(const std::string* localTemplate, const Offers::OfferUIData& ui) {
    AnimatorPopup* host = popupTemplate.Get();
    if (localTemplate && host) currentView = engine::Templates::Instantiate(*localTemplate, host->transform());
    if (engine::GameObject* copy = currentView.Get(); copy && host) {
        PopupLayout::SetLayerRecursively(*copy, host->gameObject()->Layer());
        host->view = copy;
        host->SetAnimator(copy->GetComponent<engine::Animator>());
        host->HideAnimation = ui.hideAnimationName;
        host->ShowAnimation = ui.showAnimationName;
        host->SoundHide = ui.soundKeyForHiding;
        host->SoundShow = ui.soundKeyForShowing;
        copy->SetActive(false);
        host->Show();
    }
    OfferPopupAction::Elements elements;
    if (engine::GameObject* copy = currentView.Get())
        for (UIElement* e : copy->GetComponentsInChildren<UIElement>(true)) elements.emplace_back(e);
    if (ui.actionsData) {
        for (const auto& data : *ui.actionsData) {
            auto action = actionsFactory->GetAction(data, elements);
            if (!action) continue;
            // Subscribed before Show is called, as an action may report during it.
            actionSubscriptions_.push_back(action->Processed.Subscribe(
                [this](OfferPopupAction*, const OfferActionEventArgs& e) { OnActionProcessed(e); }));
            actions.push_back(std::move(action));
        }
    }
    // Showing may report at once (a video without a provider), and that result may dispose of
    // the actions: walk a snapshot.
    std::vector<OfferPopupAction*> shown;
    for (auto& a : actions) shown.push_back(a.get());
    // If the first of two actions reports at once and the list is emptied, the size test stops the
    // walk at the second, so no disposed action is shown.
    for (size_t i = 0; i < shown.size() && i < actions.size() && actions[i].get() == shown[i]; ++i) shown[i]->Show();
}

// With no view there is no action to report a result, so the flow is moved on from here. The
// flow's routines are stopped first; otherwise ShowTimeOffer, waiting on ShowOffer, would go on to
// start a timer for a view that never came.
void OffersManager::FailView() {
    StopFlowRoutines();
    if (currentConfirmUI) {
        // The confirmation did not come: its reward is granted all the same and the flow ends.
        Logger::LogError("The confirmation view failed to show; its reward is granted without it", kGroup);
        ConfirmAction::CollectReward(actionsFactory->Reward());
        OnOfferFinished();
        StartFlowRoutine(ProcessSuccessfulOffer());
        return;
    }
    SelectNextOffer();
}

// The flag makes the hold count once: a purchase flow that leads into the next location calls this
// again while the game is still held, and one FinishOffersShowing must release it.
void OffersManager::StartOffersShowing() {
    if (holdsGame) return;
    holdsGame = true;
    if (engine::GameObject* wait = waitView.Get()) wait->SetActive(true);
    TimeManager::PauseTime(this);
    if (PopupsManager* popups = PopupsManager::Instance()) popups->SetStopPopups(true);
}

void OffersManager::FinishOffersShowing() {
    if (!holdsGame) return;
    holdsGame = false;
    if (engine::GameObject* wait = waitView.Get()) wait->SetActive(false);
    TimeManager::RestoreTime(this);
    if (PopupsManager* popups = PopupsManager::Instance()) popups->SetStopPopups(false);
}

void OffersManager::OnActionProcessed(const OfferActionEventArgs& e) {
    // The result is copied because the routine may outlive the event call that passed it.
    StartFlowRoutine(NextPopup(std::make_shared<OfferActionEventArgs>(e)));
}

// Decides what follows a result. A report from a confirmation ends the flow. Otherwise the result
// is recorded and the view removed; a success with a reward and a confirmation view goes on to
// that view, another success ends the flow, and a failure tries the next offer unless the player
// cut a video short.
engine::Routine OffersManager::NextPopup(std::shared_ptr<OfferActionEventArgs> e) {
    if (currentConfirmUI) {
        OnOfferFinished();
        co_await ProcessSuccessfulOffer();
        co_return;
    }
    if (currentOffer && provider) {
        const ProductInfo* product = e->Product ? &*e->Product : nullptr;
        // A result without a product is booked to the offer's only pack; with several packs it
        // stays open which one was meant.
        if (!product && currentOffer->Products.size() == 1) product = &currentOffer->Products[0];
        provider->OnOfferDisplay(*currentOffer, currentLocation, product, gameBalance, e->UserAction, e->Converted);
    }
    bool success = e->Succesfull();
    // Kept for OnOfferFinished, which may run only after the confirmation and must then report the
    // offer's result, not the confirmation's zeros.
    lastFinishOfferEventArgs = OfferFinishedEventArgs{currentLocation, success, e->Reward};
    co_await DestroyOffer();
    CheckCurrentTimeOfferClosing(success);
    if (success) {
        auto confirm = currentOffer ? currentOffer->ConfirmPopup() : nullptr;
        if (confirm && !e->Reward.is_null()) {
            // Set before the confirmation is built, so ConfirmAction grants a purchase through the
            // ledger. A video reward has no product and is paid from its JSON.
            actionsFactory->SetPaidProduct(e->Product ? e->Product->real_product_is : std::nullopt);
            ShowConfirmPopup(confirm, e->Reward);
            co_return;
        }
        OnOfferFinished();
        co_await ProcessSuccessfulOffer();
        co_return;
    }
    OnOfferFinished();
    if (!e->UserSkipAd) SelectNextOffer();
    else co_await ProcessSuccessfulOffer();
}

void OffersManager::ShowConfirmPopup(std::shared_ptr<Offers::OfferUIData> ui, const engine::Json& reward) {
    // Marks the coming view as a confirmation for NextPopup and FailView, so it must be set before
    // the routine starts.
    currentConfirmUI = ui;
    actionsFactory->SetReward(reward);
    StartFlowRoutine(ShowOfferUI(ui));
}

void OffersManager::OnOfferFinished() {
    // When an initial reward is confirmed before any offer has finished, listeners get a default
    // result.
    OfferFinished.Raise(this, lastFinishOfferEventArgs.value_or(OfferFinishedEventArgs{}));
}

// Takes the view down in order: the actions are silenced first so nothing reports during the hide
// animation, then the view is destroyed, and only then are its bundles unloaded. currentOffer and
// currentConfirmUI must still be set, as they name those bundles.
engine::Routine OffersManager::DestroyOffer() {
    for (auto& action : actions) action->Dispose();
    actionSubscriptions_.clear();
    // Disposed actions may still be running the frame that reported: free them a frame later.
    auto disposed = std::make_shared<std::vector<std::unique_ptr<OfferPopupAction>>>(std::move(actions));
    actions.clear();
    AnimatorPopup* host = popupTemplate.Get();
    if (host && currentView) {
        host->Hide();
        co_await engine::WaitWhile([host] { return host->IsShowing(); });
    }
    if (engine::GameObject* copy = currentView.Get()) engine::Destroy(copy);
    currentView = nullptr;
    if (host) host->view = nullptr;
    if (DownloadManager* downloads = assetManager.Get()) {
        auto unload = [downloads](const std::shared_ptr<Offers::OfferUIData>& ui) {
            if (ui && ui->templateData && HasUrl(*ui->templateData)) downloads->UnloadBundle(*ui->templateData->assetBundleUrl);
        };
        if (currentOffer) unload(currentOffer->UIData());
        unload(currentConfirmUI);
    }
    if (timerRoutine.IsRunning()) StopRoutine(timerRoutine);
    timerRoutine = {};
    disposed->clear();
}

// Ends a flow, also after a skipped video. The category is read before the wait, and the state is
// reset only after DestroyOffer has used it.
engine::Routine OffersManager::ProcessSuccessfulOffer() {
    bool purchase = currentOffer && currentOffer->CategoryType == 0;
    co_await DestroyOffer();
    currentConfirmUI = nullptr;
    currentOffer.reset();
    currentOffersQueue.reset();
    actionsFactory->SetPaidProduct(std::nullopt);
    // A purchase leads on to the SuccessfulPurchase location; the location test keeps a purchase
    // made there from leading to it again.
    if (purchase && currentLocation != ScenarioLocation::SuccessfulPurchase) {
        EnterToOfferLocation(ScenarioLocation::SuccessfulPurchase, nullptr);
        // The queue is set, perhaps empty, only if an offer was started; SelectNextOffer resets it
        // when it finds none.
        if (currentOffersQueue) co_return;  // the new flow keeps the game held
    }
    FinishOffersShowing();
    TryToShowTimerIcon();
}

// Finished handles are dropped on each start so the list does not grow, and a routine that ends
// within StartRoutine is not stored.
engine::RoutineHandle OffersManager::StartFlowRoutine(engine::Routine routine) {
    std::erase_if(flowRoutines, [](const engine::RoutineHandle& h) { return !h.IsRunning(); });
    engine::RoutineHandle handle = StartRoutine(std::move(routine));
    if (handle.IsRunning()) flowRoutines.push_back(handle);
    return handle;
}

void OffersManager::StopFlowRoutines() {
    // The list is moved out before anything is stopped, so changes to flowRoutines meanwhile
    // cannot disturb the loop.
    auto running = std::move(flowRoutines);
    flowRoutines.clear();
    for (const auto& h : running) StopRoutine(h);
}
