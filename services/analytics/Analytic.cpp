/*
 * Passes the game's reports on to the providers in analytics_, so callers need not know which
 * services are in use. StartApplication sets that list and hooks the error log. The plain reports
 * then wrap one provider call in a lambda for FanOut, while conversions and purchases walk a copy
 * of the list with their own handling of failures. Error lines logged on the starting thread come
 * back through OnLogMessage and go out as SendError. An engine reset drops the list and the
 * listener, so StartApplication has to run again afterwards.
 */
#include "services/analytics/Analytic.h"

#include <cxxabi.h>

#include <atomic>
#include <cstdlib>
#include <thread>
#include <typeinfo>

#include "framework/config/Configuration.h"
#include "framework/log/Logger.h"
#include "framework/log/LoggerGroups.h"
#include "framework/persistence/PersistenceManager.h"
#include "game_core/player/Player.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "services/analytics/AppsflyerAnalytic.h"
#include "services/analytics/EngineAnalytic.h"
#include "services/analytics/FacebookAnalytic.h"
#include "services/analytics/FirebaseAnalytic.h"

namespace {

// Handle of the log listener; 0 means that none is registered.
int logListener = 0;
// Stays true across engine resets, because the subscription it stands for is made once and kept.
bool watchingReset = false;
// The thread whose error lines are reported. Atomic, since OnLogMessage may read it on a different
// thread from the one that stores it.
std::atomic<std::thread::id> reportThread{};
// Set while the hook reports, so a provider that logs an error from inside doesn't loop.
thread_local bool inErrorHook = false;

// Gives the readable name of the provider's actual class, not of the interface, for the failure
// lines of PurchaseLike. If demangling fails, the raw name is used.
std::string typeName(const IAnalytic& provider) {
    int status = 0;
    const char* raw = typeid(provider).name();
    char* demangled = abi::__cxa_demangle(raw, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : raw;
    // The demangler allocates its result with malloc and leaves it to the caller. name holds its
    // own copy by now, and free accepts the null of a failed call.
    std::free(demangled);
    return name;
}

}  // namespace

void Analytic::StartApplication() {
    const auto* configuration = Configuration::Instance();
    std::string devKey = configuration ? configuration->appsFlyerDevKey : "";
    // The player is looked up once, here: the Firebase provider is given the instance that exists
    // at this moment.
    StartApplication(Providers{std::make_shared<EngineAnalytic>(), std::make_shared<FirebaseAnalytic>(Player::Instance()),
                               std::make_shared<FacebookAnalytic>(), std::make_shared<AppsflyerAnalytic>(devKey)});
}

void Analytic::StartApplication(Providers providers) {
    // Null entries are removed up front, because the loops below use each provider without
    // checking it.
    std::erase(providers, nullptr);
    analytics_ = std::move(providers);
    HookErrorLog();
}

void Analytic::HookErrorLog() {
    // Stored before the listener is added, so the first error line already has a thread to be
    // compared with. A later StartApplication moves the reporting to its own calling thread.
    reportThread.store(std::this_thread::get_id());
    // Starting again with a new list keeps the present listener; a second one would report each
    // error twice.
    if (!logListener)
        logListener = engine::Log::AddListener([](engine::Log::Level level, const std::string& message) {
            if (level == engine::Log::Level::Error) OnLogMessage(message);
        });
    if (!watchingReset) {
        watchingReset = true;
        // Sets logListener back to 0, which lets the next StartApplication add a listener again.
        // The handle is checked because a reset may come when none is registered.
        engine::Engine::Resetting.SubscribeForever([] {
            analytics_.reset();
            if (logListener) engine::Log::RemoveListener(logListener);
            logListener = 0;
        });
    }
}

void Analytic::OnLogMessage(const std::string& message) {
    // The hook is the main thread's log notification: lines of other threads (the save writer)
    // are not reported, and the providers are never called off the main thread.
    if (inErrorHook || std::this_thread::get_id() != reportThread.load()) return;
    // An error logged by a provider during SendError comes back into this method and returns at
    // the check above. The flag is per thread, so it needs no lock.
    inErrorHook = true;
    try {
        SendError(message, AnalyticParameters{{"stack", ""}});
    } catch (...) {
    }
    // Reached after a failure too, as the catch takes everything. Left set, the flag would silence
    // all later error reports of this thread.
    inErrorHook = false;
}

void Analytic::SendEvent(const std::string& name) {
    // The lambda holds its arguments by reference, so it is valid only until this method returns.
    // The same goes for the other FanOut calls below; a provider call put off until later would
    // need copies.
    FanOut([&](IAnalytic& a) { a.SendEvent(name); });
}

void Analytic::SendEvent(const std::string& eventName, const AnalyticParameters& parameters) {
    FanOut([&](IAnalytic& a) { a.SendEvent(eventName, parameters); });
}

void Analytic::SendError(const std::string& eventName, const AnalyticParameters& parameters) {
    FanOut([&](IAnalytic& a) { a.SendError(eventName, parameters); });
}

// Formats first and sends the finished text as the event name. If the arguments don't fit the
// format, nothing is sent and the caller isn't told.
void Analytic::SendEventFormat(const std::string& name, const std::vector<StringFormat::Arg>& arguments) {
    std::string text;
    try {
        text = StringFormat::Format(name, arguments);
    } catch (...) {
        return;
    }
    SendEvent(text);
}

// The event name itself is the preference key, with no prefix, so it must not match the key of
// another stored value.
bool Analytic::WasEventSent(const std::string& name) { return PersistenceManager::GetBool(name, false); }

void Analytic::RecordEventSending(const std::string& name) { PersistenceManager::SetBool(name, true); }

// Sends a conversion the first time its name is used; later calls with that name stop at the
// stored flag, also after a restart.
void Analytic::SendConversionEvent(const std::string& name) {
    if (WasEventSent(name)) return;
    if (analytics_) {
        // A copy, so the loop and the providers in it stay valid even if a provider's call leads
        // to analytics_ being replaced or reset.
        Providers providers = *analytics_;
        for (const auto& provider : providers) {
            // Caught for each provider, so one that fails doesn't keep the event from the next.
            try {
                provider->SendConversionEvent(name);
            } catch (...) {
            }
        }
    }
    // Flagged whatever the providers did: a conversion is attempted once per installation.
    RecordEventSending(name);
}

void Analytic::PriceFlowPerspective(const OfferItem* offerItem, ScenarioLocation locationID, const ProductInfo* product,
                                    long long gameBalance, int userAction, int converted) {
    FanOut([&](IAnalytic& a) { a.PriceFlowPerspective(offerItem, locationID, product, gameBalance, userAction, converted); });
}

// Takes the same arguments as PriceFlowPerspective but reaches a different provider call, so the
// two are not interchangeable.
void Analytic::Offer(const OfferItem* offerItem, ScenarioLocation locationID, const ProductInfo* product,
                     long long gameBalance, int userAction, int converted) {
    FanOut([&](IAnalytic& a) { a.Offer(offerItem, locationID, product, gameBalance, userAction, converted); });
}

// Only passes the withdrawal on. The provider list and the error hook stay in place here; what
// stops afterwards is up to each provider.
void Analytic::WithdrawConsent() {
    FanOut([&](IAnalytic& a) { a.WithdrawConsent(); });
}
void Analytic::LevelQuit(const std::string& levelName) {
    FanOut([&](IAnalytic& a) { a.LevelQuit(levelName); });
}
void Analytic::LevelStart(const std::string& levelName) {
    FanOut([&](IAnalytic& a) { a.LevelStart(levelName); });
}
void Analytic::GameStart(const std::string& levelName) {
    FanOut([&](IAnalytic& a) { a.GameStart(levelName); });
}
void Analytic::LevelUp(int newLevelIndex) {
    FanOut([&](IAnalytic& a) { a.LevelUp(newLevelIndex); });
}
void Analytic::GameOver(const std::string& levelName) {
    FanOut([&](IAnalytic& a) { a.GameOver(levelName); });
}

void Analytic::ItemSpent(AcquisitionType currencyType, const std::string& transactionContext, float amount,
                         const std::string& itemId, float balance) {
    FanOut([&](IAnalytic& a) { a.ItemSpent(currencyType, transactionContext, amount, itemId, balance); });
}

void Analytic::ItemAcquired(AcquisitionType currencyType, const std::string& transactionContext, float amount,
                            const std::string& itemId, float balance) {
    FanOut([&](IAnalytic& a) { a.ItemAcquired(currencyType, transactionContext, amount, itemId, balance); });
}

// For callers without a balance: it uses the providers' own overload, so no made-up figure is
// reported.
void Analytic::ItemAcquired(AcquisitionType currencyType, const std::string& transactionContext, float amount,
                            const std::string& itemId) {
    FanOut([&](IAnalytic& a) { a.ItemAcquired(currencyType, transactionContext, amount, itemId); });
}

void Analytic::PushNotificationClick(const std::string& messageId) {
    FanOut([&](IAnalytic& a) { a.PushNotificationClick(messageId); });
}
void Analytic::StoreItemClick(StoreType storeType, const std::string& itemId, const std::string& itemName) {
    FanOut([&](IAnalytic& a) { a.StoreItemClick(storeType, itemId, itemName); });
}
void Analytic::StoreOpened(StoreType storeType) {
    FanOut([&](IAnalytic& a) { a.StoreOpened(storeType); });
}
void Analytic::ScreenVisit(const std::string& screenName) {
    FanOut([&](IAnalytic& a) { a.ScreenVisit(screenName); });
}
void Analytic::TutorialStep(int stepIndex, const std::string& tutorialId) {
    FanOut([&](IAnalytic& a) { a.TutorialStep(stepIndex, tutorialId); });
}
void Analytic::TutorialStart() {
    FanOut([&](IAnalytic& a) { a.TutorialStart(); });
}
void Analytic::FirstInteraction() {
    FanOut([&](IAnalytic& a) { a.FirstInteraction(); });
}
void Analytic::FlushEvents() {
    FanOut([&](IAnalytic& a) { a.FlushEvents(); });
}

void Analytic::InitiatedCheckout(const std::string& itemId, const std::string& itemType, int numItems,
                                 const std::string& currency, float price) {
    FanOut([&](IAnalytic& a) { a.InitiatedCheckout(itemId, itemType, numItems, currency, price); });
}

// Shared body of Purchase and Subscription. Each provider has its own try, so a failure is logged
// with the provider's type and the next one still gets its call. The outer try takes what the
// logging itself throws, so a failed report can't break off the purchase that caused it.
void Analytic::PurchaseLike(const char* failureFormat, const std::string& transactionContext, double price,
                            const std::string& itemId, const std::string& itemType, const std::string& level,
                            const std::string& transactionId, const std::string& currency, bool subscription) {
    if (!analytics_) return;
    try {
        // Copied for the same reason as in SendConversionEvent; here the error logging between two
        // calls can also run other listeners.
        Providers providers = *analytics_;
        for (const auto& provider : providers) {
            try {
                if (subscription)
                    provider->Subscription(transactionContext, price, itemId, itemType, level, transactionId, currency, 1);
                else
                    provider->Purchase(transactionContext, price, itemId, itemType, level, transactionId, currency, 1);
            } catch (const std::exception& e) {
                Logger::LogErrorFormat(failureFormat, LoggerGroups::ANALYTIC, typeName(*provider), e.what());
            } catch (...) {
                Logger::LogErrorFormat(failureFormat, LoggerGroups::ANALYTIC, typeName(*provider), "unknown failure");
            }
        }
    } catch (...) {
    }
}

// The trailing false selects the providers' Purchase call. The format text is used only when a
// provider throws.
void Analytic::Purchase(const std::string& transactionContext, double price, const std::string& itemId,
                        const std::string& itemType, const std::string& level, const std::string& transactionId,
                        const std::string& currency) {
    PurchaseLike("Failed to Send Purchase analytic {0}  {1}", transactionContext, price, itemId, itemType, level,
                 transactionId, currency, false);
}

// Differs from Purchase in the failure text and in the true that selects the providers'
// Subscription call.
void Analytic::Subscription(const std::string& transactionContext, double price, const std::string& itemId,
                            const std::string& itemType, const std::string& level, const std::string& transactionId,
                            const std::string& currency) {
    PurchaseLike("Failed to Send Subscription analytic {0}  {1}", transactionContext, price, itemId, itemType, level,
                 transactionId, currency, true);
}

// Goes through FanOut and not PurchaseLike, so a failure here doesn't get the purchase failure
// line.
void Analytic::PurchaseCancelled(const std::string& itemId, const std::string& itemType, int numItems,
                                 const std::string& currency, float price) {
    FanOut([&](IAnalytic& a) { a.PurchaseCancelled(itemId, itemType, numItems, currency, price); });
}

void Analytic::PostAdAction(bool rewarded, AdvertisingNetwork network, const std::string& placementId) {
    FanOut([&](IAnalytic& a) { a.PostAdAction(rewarded, network, placementId); });
}
void Analytic::AdComplete(bool rewarded, AdvertisingNetwork network, const std::string& placementId) {
    FanOut([&](IAnalytic& a) { a.AdComplete(rewarded, network, placementId); });
}
void Analytic::AdStart(bool rewarded, AdvertisingNetwork network, const std::string& placementId) {
    FanOut([&](IAnalytic& a) { a.AdStart(rewarded, network, placementId); });
}
// Takes the network as text, where the other ad reports take the enum, and carries no placement.
void Analytic::AdTimeOut(bool rewarded, const std::string& advertisingNetwork) {
    FanOut([&](IAnalytic& a) { a.AdTimeOut(rewarded, advertisingNetwork); });
}
void Analytic::AdSkip(bool rewarded, AdvertisingNetwork network, const std::string& placementId) {
    FanOut([&](IAnalytic& a) { a.AdSkip(rewarded, network, placementId); });
}
void Analytic::AdOffer(bool rewarded, AdvertisingNetwork network, const std::string& placementId) {
    FanOut([&](IAnalytic& a) { a.AdOffer(rewarded, network, placementId); });
}
void Analytic::TutorialComplete() {
    FanOut([&](IAnalytic& a) { a.TutorialComplete(); });
}
void Analytic::TutorialSkip() {
    FanOut([&](IAnalytic& a) { a.TutorialSkip(); });
}
void Analytic::Login(const std::string& playFabId) {
    FanOut([&](IAnalytic& a) { a.Login(playFabId); });
}
// No earlier state is kept or compared: two calls with the same value are passed on as two
// reports.
void Analytic::ApplicationPauseChanged(bool pauseStatus) {
    FanOut([&](IAnalytic& a) { a.ApplicationPauseChanged(pauseStatus); });
}
void Analytic::FacebookConnect() {
    FanOut([&](IAnalytic& a) { a.FacebookConnect(); });
}
