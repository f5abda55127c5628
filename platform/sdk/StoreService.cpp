/*
 * Simulates an in-app store around one State that belongs to the main thread. Initialize,
 * StartPurchase and Finish hand a log record and an answer to Async, which logs on a worker and
 * posts the answer back; the listener is called only from such answers. A purchase goes from
 * StartPurchase straight to Finish, or first through the confirmation overlay and Confirm.
 * Initialize has to come first, since StartPurchase accepts only the controller it created.
 */
#include "platform/sdk/StoreService.h"

#include <imgui.h>

#include <atomic>
#include <cstdio>
#include <set>

#include "platform/core/ThreadPool.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/render/DebugOverlay.h"
#include "platform/sdk/AnalyticsCallbackQueue.h"
#include "platform/sdk/AnalyticsLog.h"

namespace engine {

namespace {

constexpr const char* kService = "store";

// Main-thread state. `generation` changes with every start and shutdown, so answers from an
// earlier start are dropped.
struct State {
    IStoreListener* listener = nullptr;
    int generation = 0;
    std::unique_ptr<StoreController> controller;
    StoreService::Simulation simulation;
    std::set<std::string> inFlight;
    std::optional<std::string> pendingConfirmation;
    int overlayId = 0;
    int transactions = 0;
};

State& state() {
    static State s;
    static bool watching = false;
    if (!watching) {
        watching = true;
        Engine::Resetting.SubscribeForever([] {
            // Must happen before State() overwrites the id, or nothing could remove the overlay
            // any more.
            if (s.overlayId) DebugOverlay::Remove(s.overlayId);
            // The count goes on across a reset, say from 4 to 5. Starting again at 0 would let an
            // answer queued before the reset match a later start.
            int generation = s.generation + 1;
            s = State();
            s.generation = generation;
        });
    }
    return s;
}

// 0.99 gives "$0.99" for USD and "0.99 EUR" for EUR; text beyond 63 characters is cut off by
// snprintf.
std::string PriceText(double price, const std::string& currency) {
    char buf[64];
    if (currency == "USD") std::snprintf(buf, sizeof buf, "$%.2f", price);
    else std::snprintf(buf, sizeof buf, "%.2f %s", price, currency.c_str());
    return buf;
}

// Runs `work` on a worker thread (where the store's own client would talk to its server), then
// `answer` on the main thread if the store was not restarted meanwhile.
void Async(Json logRecord, std::function<void()> answer) {
    AnalyticsCallbackQueue::Install();
    // Read here on the main thread, so the worker never touches State. If 3 is captured and
    // Shutdown then raises the count to 4, the posted lambda drops the answer.
    int generation = state().generation;
    ThreadPool::Shared().QueueUserWorkItem([generation, logRecord = std::move(logRecord), answer = std::move(answer)]() mutable {
        AnalyticsLog::Append(AnalyticsLog::kSdkFile, kService, std::move(logRecord));
        AnalyticsCallbackQueue::Post([generation, answer = std::move(answer)] {
            if (generation == state().generation) answer();
        });
    });
}

void DrawConfirmation() {
    auto& s = state();
    // The overlay stays registered after its first use until an engine reset, so with nothing to
    // ask it has to return here.
    if (!s.pendingConfirmation || !s.controller) return;
    const StoreProduct* product = s.controller->WithID(*s.pendingConfirmation);
    ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x * 0.5f, io.DisplaySize.y * 0.5f), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    ImGui::Begin("Simulated store", nullptr, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoCollapse);
    ImGui::Text("Buy %s", s.pendingConfirmation->c_str());
    if (product) ImGui::Text("for %s?", product->localizedPriceString.c_str());
    ImGui::Text("No money changes hands.");
    bool buy = ImGui::Button("Buy");
    ImGui::SameLine();
    bool cancel = ImGui::Button("Cancel");
    ImGui::End();
    // Done after End so that the ImGui window is closed properly, and last because Confirm clears
    // the pending id that is drawn above.
    if (buy || cancel) StoreService::Confirm(buy);
}

}  // namespace

StoreService::Simulation& StoreService::Simulate() { return state().simulation; }

std::optional<std::string> StoreService::PendingConfirmation() { return state().pendingConfirmation; }

void StoreService::Initialize(IStoreListener* listener, const StoreConfigurationBuilder& builder) {
    auto& s = state();
    ++s.generation;
    s.listener = listener;
    s.controller.reset();
    // Dropped answers never erase their ids, so without this their products would stay blocked as
    // ExistingPurchasePending.
    s.inFlight.clear();
    s.pendingConfirmation.reset();
    // A copy, so the builder need not outlive this call.
    std::vector<StoreProduct> products = builder.Products();
    Json ids = Json::array();
    for (const auto& p : products) ids.push_back(p.id);
    Async({{"event", "initialize"}, {"products", ids}}, [products = std::move(products)]() mutable {
        auto& s = state();
        if (!s.listener) return;
        // Looked up when the answer runs, not when Initialize is called, and not cleared, so it
        // fails later starts too until it is reset.
        if (s.simulation.failInitialize) {
            s.listener->OnInitializeFailed(*s.simulation.failInitialize);
            return;
        }
        if (products.empty()) {
            s.listener->OnInitializeFailed(StoreInitializationFailureReason::NoProductsAvailable);
            return;
        }
        for (auto& p : products) {
            p.localizedPrice = p.simulatedPrice;
            p.isoCurrencyCode = p.simulatedCurrency;
            p.localizedPriceString = PriceText(p.simulatedPrice, p.simulatedCurrency);
            p.availableToPurchase = true;
        }
        // Stored before the listener is told, because StartPurchase compares against this pointer
        // and OnInitialized may already want to buy.
        s.controller = std::make_unique<StoreController>(std::move(products));
        s.listener->OnInitialized(*s.controller);
        // Purchases completed before but never consumed come back now.
        std::vector<std::string> unfinished;
        // The swap empties the list, so each entry is delivered once per start; an answer that
        // ends in Pending puts its id back for the next one.
        unfinished.swap(s.simulation.unfinishedPurchases);
        for (const auto& id : unfinished) Finish(id, std::nullopt);
    });
}

void StoreService::Shutdown(IStoreListener* listener) {
    auto& s = state();
    // A listener that has since been replaced must not stop the store its successor started.
    if (s.listener != listener) return;
    ++s.generation;
    s.listener = nullptr;
    s.controller.reset();
    s.inFlight.clear();
    s.pendingConfirmation.reset();
}

void StoreService::StartPurchase(StoreController& controller, const std::string& productId) {
    auto& s = state();
    if (&controller != s.controller.get()) return;
    if (!controller.WithID(productId)) {
        Async({{"event", "purchase"}, {"product", productId}, {"result", "ProductUnavailable"}}, [productId] {
            auto& s = state();
            StoreProduct unknown;
            unknown.id = productId;
            if (s.listener) s.listener->OnPurchaseFailed(unknown, StorePurchaseFailureReason::ProductUnavailable);
        });
        return;
    }
    // An open confirmation blocks every product: while coins_1 is being asked about, buying
    // coins_2 is refused too. Without one, different products may be in flight together.
    if (s.inFlight.count(productId) || s.pendingConfirmation) {
        StoreProduct product = *controller.WithID(productId);
        Async({{"event", "purchase"}, {"product", productId}, {"result", "ExistingPurchasePending"}}, [product] {
            auto& s = state();
            if (s.listener) s.listener->OnPurchaseFailed(product, StorePurchaseFailureReason::ExistingPurchasePending);
        });
        return;
    }
    s.inFlight.insert(productId);
    // A set askConfirmation wins, be it true or false; the headless check only supplies the
    // default.
    if (s.simulation.askConfirmation.value_or(!Application::IsHeadless())) {
        s.pendingConfirmation = productId;
        if (!s.overlayId) s.overlayId = DebugOverlay::Add(DrawConfirmation);
        return;
    }
    Finish(productId, s.simulation.failPurchase);
}

void StoreService::Confirm(bool approve) {
    auto& s = state();
    if (!s.pendingConfirmation) return;
    // Copied out before the reset destroys it. Clearing the pending id makes a second Confirm do
    // nothing.
    std::string productId = *s.pendingConfirmation;
    s.pendingConfirmation.reset();
    Finish(productId, approve ? s.simulation.failPurchase : std::optional(StorePurchaseFailureReason::UserCancelled));
}

bool StoreService::BackKey() {
    if (!state().pendingConfirmation) return false;
    Confirm(false);
    return true;
}

void StoreService::Finish(const std::string& productId, std::optional<StorePurchaseFailureReason> failure) {
    auto& s = state();
    // Failures use up a number too: a failed first purchase followed by a good one gives the good
    // one "sim-2".
    std::string transaction = "sim-" + std::to_string(++s.transactions);
    Json record = {{"event", "purchase"}, {"product", productId}};
    record["result"] = failure ? std::string(StoreFailureName(*failure)) : std::string("Purchased");
    if (!failure) record["transaction"] = transaction;
    // Changes nothing after StartPurchase, but purchases redelivered by Initialize come here
    // directly and must block a second purchase of the same product as well.
    s.inFlight.insert(productId);
    Async(std::move(record), [productId, failure, transaction] {
        auto& s = state();
        // Erased before the listener is called, so it can buy the same product again from within
        // its callback.
        s.inFlight.erase(productId);
        if (!s.listener || !s.controller) return;
        StoreProduct* product = s.controller->WithID(productId);
        StoreProduct unknown;
        unknown.id = productId;
        if (failure) {
            s.listener->OnPurchaseFailed(product ? *product : unknown, *failure);
            return;
        }
        // Happens for a redelivered id that is not among the products of this start.
        if (!product) {
            s.listener->OnPurchaseFailed(unknown, StorePurchaseFailureReason::ProductUnavailable);
            return;
        }
        // Written to the controller's own product, so the id is there during ProcessPurchase and
        // can still be read from the controller afterwards.
        product->transactionId = transaction;
        if (s.listener->ProcessPurchase(*product) == IStoreListener::ProcessingResult::Pending)
            s.simulation.unfinishedPurchases.push_back(productId);
    });
}

}  // namespace engine
