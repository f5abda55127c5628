/*
 * Plays an ad's life on two threads: Load and Show take copies of the callbacks and settings where
 * they are called and post the answers to the SDK thread, while the overlay, its countdown and the
 * on-screen list stay with the caller. The two sides meet in Shared, which posted work keeps alive
 * through its own pointer, so that work never touches the ad object. A shown ad reaches Finish at
 * once, or through CloseShown when it has a window.
 */
#include "platform/sdk/AdsAd.h"

#include <imgui.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/render/DebugOverlay.h"
#include "platform/sdk/AdsSdk.h"

namespace engine {

namespace {

void Run(const std::function<void()>& f) {
    if (f) f();
}

// The ads covering the window, the latest last (main thread only).
std::vector<AdsAd*>& onScreen() {
    static std::vector<AdsAd*> ads;
    return ads;
}
}  // namespace

AdsAd::~AdsAd() { Destroy(); }

void AdsAd::Load(const std::string& adUnitId) {
    adUnitId_ = adUnitId;
    // A new load takes back an ad that was ready, so IsLoaded stays false until the posted work
    // succeeds.
    shared_->loaded = false;
    auto shared = shared_;
    Callbacks cb = callbacks;
    auto failure = AdsSdk::Simulate().failLoad;
    std::string adapter = AdsSdk::Simulate().adapterClassName;
    bool rewarded = rewarded_;
    AdsSdk::RunOnSdkThread([shared, cb, failure, adapter, adUnitId, rewarded] {
        AdsSdk::Record(rewarded ? "load_rewarded" : "load_interstitial", adUnitId, failure ? *failure : "");
        if (shared->destroyed) return;
        if (failure) {
            if (cb.failedToLoad) cb.failedToLoad(*failure);
            return;
        }
        {
            std::lock_guard lock(shared->mutex);
            shared->adapter = adapter;
        }
        // Set after the adapter is stored, so whoever sees loaded also finds the name, and before
        // the callback, so the game can call Show from the moment it hears of the load.
        shared->loaded = true;
        Run(cb.loaded);
    });
}

bool AdsAd::IsLoaded() const { return shared_->loaded; }

std::string AdsAd::MediationAdapterClassName() const {
    if (!shared_->loaded) return "";
    std::lock_guard lock(shared_->mutex);
    return shared_->adapter;
}

void AdsAd::Show() {
    if (!shared_->loaded) return;
    // One load is good for one show: a second Show returns above until another Load succeeds.
    shared_->loaded = false;
    Callbacks cb = callbacks;
    auto shared = shared_;
    bool rewarded = rewarded_;
    std::string unit = adUnitId_;
    const auto& sim = AdsSdk::Simulate();
    bool clicked = sim.clickThrough;
    bool earned = !sim.closeEarly;
    AdsSdk::RunOnSdkThread([shared, cb, rewarded, unit] {
        AdsSdk::Record(rewarded ? "show_rewarded" : "show_interstitial", unit);
        if (shared->destroyed) return;
        Run(cb.opening);
        if (rewarded) Run(cb.started);
    });
    if (!sim.showInWindow.value_or(!Application::IsHeadless())) {
        // Posted behind the opening work on the same queue, so opening and started come before
        // completed, rewarded and closed.
        Finish(cb, earned, clicked);
        return;
    }
    // A full-window ad with a countdown; it can be closed once the countdown is over, or
    // skipped earlier (a rewarded video closed early earns nothing).
    shownCallbacks_ = cb;
    shownAt_ = std::chrono::steady_clock::now();
    shownSeconds_ = sim.adSeconds;
    shownClicked_ = clicked;
    // An ad shown again while it is still up replaces its overlay and moves to the end of the
    // list, so it is never listed twice.
    if (overlayId_) DebugOverlay::Remove(overlayId_);
    std::erase(onScreen(), this);
    onScreen().push_back(this);
    overlayId_ = DebugOverlay::Add([this, rewarded] {
        double left = SecondsLeft();
        ImGuiIO& io = ImGui::GetIO();
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(io.DisplaySize);
        ImGui::Begin("Simulated ad", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove);
        ImGui::Text(rewarded ? "Simulated rewarded video" : "Simulated ad");
        // Rounds up by cutting the fraction and adding one: 4.2 seconds left reads 5, and 0.3
        // reads 1.
        if (left > 0) ImGui::Text("%d", static_cast<int>(left) + 1);
        bool close = ImGui::Button(left > 0 ? "Skip" : "Close");
        ImGui::End();
        if (close) CloseShown();
    });
}

double AdsAd::SecondsLeft() const {
    return shownSeconds_ - std::chrono::duration<double>(std::chrono::steady_clock::now() - shownAt_).count();
}

void AdsAd::CloseShown() {
    // In the window the countdown alone decides the reward, not closeEarly: of 5 seconds, closing
    // after 3 leaves 2 and earns nothing.
    bool earned = SecondsLeft() <= 0;
    std::erase(onScreen(), this);
    DebugOverlay::Remove(overlayId_);
    overlayId_ = 0;
    Finish(shownCallbacks_, earned, shownClicked_);
}

bool AdsAd::BackKey() {
    if (onScreen().empty()) return false;
    AdsAd* top = onScreen().back();
    if (top->SecondsLeft() <= 0) top->CloseShown();
    return true;
}

void AdsAd::Finish(Callbacks cb, bool earned, bool clicked) {
    auto shared = shared_;
    bool rewarded = rewarded_;
    AdsSdk::RunOnSdkThread([shared, cb, earned, clicked, rewarded] {
        // Checked when the work runs rather than when it is posted, so a Destroy in between
        // silences it.
        if (shared->destroyed) return;
        if (clicked) Run(cb.leavingApplication);
        if (rewarded && earned) {
            Run(cb.completed);
            Run(cb.rewarded);
        }
        Run(cb.closed);
    });
}

void AdsAd::Destroy() {
    shared_->destroyed = true;
    shared_->loaded = false;
    if (overlayId_) DebugOverlay::Remove(overlayId_);
    overlayId_ = 0;
    std::erase(onScreen(), this);
    // A destroyed ad can be loaded again as a new one.
    shared_ = std::make_shared<Shared>();
}

}  // namespace engine
