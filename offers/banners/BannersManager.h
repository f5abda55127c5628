#pragma once
// Beside the table, picks side and ad banners by weight from the game settings and shows at
// most one per side, outside the popup manager's queue; each banner shown, or unusable at a pick,
// rests for its MinTimeBetweenShows. Lives with the room's table.
#include <map>
#include <memory>
#include <vector>

#include "game_core/economy/BannerData.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"

class BannerPopup;
class PopupsManager;
class OffersManager;
class GameEventHandler;

class BannersManager : public engine::Behaviour {
public:
    enum class Side { Left = 0, Right = 1 };

    struct BannerStatistic {
        Tollgrove::Config::BannerData Banner;
        float LastShowingTime = 0;
    };
    struct BannersGroup {
        std::vector<std::shared_ptr<BannerStatistic>> bannersToShow;
        std::vector<std::shared_ptr<BannerStatistic>> bannersInTimeOut;
    };

    const BannersGroup& Group(Side side) const { return side == Side::Left ? leftBanners : rightBanners; }
    size_t ShownBanners() const { return banners.size(); }

    // The offers manager puts one into every room.
    static void AddToScene();

    // One draw for a group: the first ready banner by weight; unusable ones go to their time-out.
    std::shared_ptr<BannerStatistic> Pick(BannersGroup& group);
    // Banners whose rest is over and whose offer check passes go back, in order.
    void ReturnTimedOut(BannersGroup& group, float now);
    static bool OfferCheck(const BannerStatistic& banner);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Schedule();
    engine::Routine ShowBanner(std::shared_ptr<BannerStatistic> banner, Side side);
    void ViewHided(BannerPopup* view);
    static float Now();

    BannersGroup rightBanners, leftBanners;
    float minTimeBetweenBanners = 0;
    float timeBetweenBannersChecks = 0;
    bool hasRightBanner = false, hasLeftBanner = false;
    std::vector<engine::Ref<BannerPopup>> banners;
    engine::SubscriptionSet subscriptions_;
    std::map<BannerPopup*, engine::Subscription> hided_;  // one per view on screen
};
