#pragma once
// One ad of the ads stand-in: load, is-loaded, show, destroy. Its callbacks run on a worker
// thread, in order; the game hands them to its main thread itself. In the window a shown ad
// covers it with a countdown; headless it plays out at once.
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace engine {

class AdsAd {
public:
    struct Callbacks {
        std::function<void()> loaded;
        std::function<void(const std::string& message)> failedToLoad;
        std::function<void()> opening;
        std::function<void()> started;    // rewarded videos only
        std::function<void()> completed;  // rewarded videos only
        std::function<void()> rewarded;   // rewarded videos only
        std::function<void()> closed;
        std::function<void()> leavingApplication;
    };

    explicit AdsAd(bool rewarded) : rewarded_(rewarded) {}
    virtual ~AdsAd();
    AdsAd(const AdsAd&) = delete;
    AdsAd& operator=(const AdsAd&) = delete;

    // Set before loading or showing; a running load or show keeps the callbacks it started with.
    Callbacks callbacks;

    void Load(const std::string& adUnitId);
    bool IsLoaded() const;
    // Does nothing unless loaded.
    void Show();
    // No callback arrives after this.
    void Destroy();
    const std::string& AdUnitId() const { return adUnitId_; }
    // The mediation adapter that loaded the ad; empty while none is loaded.
    std::string MediationAdapterClassName() const;

    // The device's back key while an ad covers the window belongs to the ad, as on a phone: it
    // closes the ad once its countdown is over and is ignored before. False when no ad is up.
    static bool BackKey();

private:
    struct Shared {
        std::atomic<bool> destroyed{false};
        std::atomic<bool> loaded{false};
        std::mutex mutex;
        std::string adapter;
    };
    void Finish(Callbacks cb, bool earned, bool clicked);
    double SecondsLeft() const;
    void CloseShown();

    bool rewarded_;
    std::string adUnitId_;
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    int overlayId_ = 0;
    // What the ad on screen closes with.
    Callbacks shownCallbacks_;
    std::chrono::steady_clock::time_point shownAt_;
    double shownSeconds_ = 0;
    bool shownClicked_ = false;
};

}  // namespace engine
