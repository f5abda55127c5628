/*
 * Shows banners beside the table in rounds, at most one per side. Start() sorts the configured
 * banners into a left and a right list, and Schedule() picks one from each, shows them and waits
 * until both sides are free before the next round. A shown banner moves from its side's show list
 * to the time-out list and comes back once its own pause has passed and its offer is available.
 * ShowBanner() reports the end of a showing through the side's flag, which Schedule() waits on, so
 * every path through it must clear that flag.
 */
#include "offers/banners/BannersManager.h"

#include <algorithm>

#include "framework/MathUtility.h"
#include "game_core/flow/GameContext.h"
#include "game_core/economy/GameEventHandler.h"
#include "game_core/flow/GameSettings.h"
#include "offers/banners/AdBanner.h"
#include "offers/OffersManager.h"
#include "offers/banners/SideBannerBigPopup.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/pool/PoolManager.h"
#include "popups/PopupsManager.h"

float BannersManager::Now() { return static_cast<float>(engine::Time::GameTime()); }

void BannersManager::AddToScene() {
    // Keeps a single manager in the scene however often this is called.
    if (engine::Engine::FindObjectOfType<BannersManager>()) return;
    engine::GameObject::Create("BannersManager")->AddComponent<BannersManager>();
}

bool BannersManager::OfferCheck(const BannerStatistic& banner) {
    // A banner that names no location needs no offer and passes; one whose location is not
    // recognised fails below.
    if (banner.Banner.AdLocation.is_null()) return true;
    auto location = AdBanner::LocationOf(banner.Banner);
    OffersManager* offers = OffersManager::Instance();
    return location && offers && offers->CanShowOffer(*location);
}

void BannersManager::Start() {
    const auto& settings = GameContext::GameSettings();
    auto config = settings ? settings->SideBanner : nullptr;
    // Without a configuration both lists stay empty, and Schedule() just goes on checking.
    if (config) {
        minTimeBetweenBanners = config->MinTimeBetweenBanners;
        timeBetweenBannersChecks = config->TimeBetweenBannersChecks;
        for (const auto& data : config->Banners) {
            // A banner allowed on both sides puts the same record in both lists, so a showing on
            // either side sets the last showing time for both.
            auto record = std::make_shared<BannerStatistic>();
            record->Banner = data;
            if (data.AvailableLeft) leftBanners.bannersToShow.push_back(record);
            if (data.AvailableRight) rightBanners.bannersToShow.push_back(record);
        }
    }
    // The economy hub pays for a side banner's coin itself (it follows PurchasedProductOffer).
    StartRoutine(Schedule());
}

void BannersManager::OnDestroy() {
    // The subscriptions go first, so the forced hides below do not call back into ViewHided()
    // while the manager is being destroyed.
    subscriptions_.Clear();
    hided_.clear();
    // The list is moved out before the loop, so hiding a view cannot change what is being walked.
    auto shown = std::move(banners);
    banners.clear();
    for (auto& view : shown)
        if (auto* v = view.Get()) v->HideForce();
}

// Draws by weight until a banner passes the offer check. Each failed draw leaves the show list, so
// the loop ends with a banner or with an empty list and null. The returned banner stays in the
// show list until ShowBanner() moves it.
std::shared_ptr<BannersManager::BannerStatistic> BannersManager::Pick(BannersGroup& group) {
    while (!group.bannersToShow.empty()) {
        std::vector<float> weights;
        bool anyWeight = false;
        for (const auto& b : group.bannersToShow) {
            weights.push_back(static_cast<float>(b->Banner.Weight));
            anyWeight = anyWeight || b->Banner.Weight > 0;
        }
        // With no weight at all, the first banner is drawn.
        const auto& drawn = anyWeight ? MathUtility::SelectRandomValue(group.bannersToShow, weights) : group.bannersToShow.front();
        // Copied, because the drawn reference may point into the list, and the erase below would
        // leave it dangling.
        std::shared_ptr<BannerStatistic> record = drawn;
        if (OfferCheck(*record)) return record;
        group.bannersToShow.erase(std::find(group.bannersToShow.begin(), group.bannersToShow.end(), record));
        // A failed check is no showing: the last showing time stays, so the banner can return as
        // soon as its offer is available if its pause is already over.
        group.bannersInTimeOut.push_back(record);
    }
    return nullptr;
}

void BannersManager::ReturnTimedOut(BannersGroup& group, float now) {
    auto& rest = group.bannersInTimeOut;
    for (auto it = rest.begin(); it != rest.end();) {
        // The pause must be exceeded: with a pause of 60 and a last showing at 100, the banner is
        // still out at 160 and returns at 161.
        if ((*it)->Banner.MinTimeBetweenShows < now - (*it)->LastShowingTime && OfferCheck(**it)) {
            group.bannersToShow.push_back(*it);
            // erase gives the next element, so the iterator moves on only in the other branch.
            it = rest.erase(it);
        } else {
            ++it;
        }
    }
}

engine::Routine BannersManager::Schedule() {
    co_await engine::WaitForSeconds(minTimeBetweenBanners);
    while (true) {
        auto right = Pick(rightBanners);
        auto left = Pick(leftBanners);
        if (!right && !left) {
            // The floor of 0.1 seconds keeps a configured 0 from turning this into a loop without
            // a real pause.
            co_await engine::WaitForSeconds(std::max(timeBetweenBannersChecks, 0.1f));
            ReturnTimedOut(rightBanners, Now());
            ReturnTimedOut(leftBanners, Now());
            continue;
        }
        if (right) {
            // Set before the routine starts: if ShowBanner() finished at once for want of a view,
            // setting the flag afterwards would leave it on and the wait below would never end.
            hasRightBanner = true;
            StartRoutine(ShowBanner(right, Side::Right));
        }
        if (left) {
            hasLeftBanner = true;
            StartRoutine(ShowBanner(left, Side::Left));
        }
        co_await engine::WaitWhile([this] { return hasRightBanner || hasLeftBanner; });
        // The pause between rounds counts from the moment both sides are free, not from when the
        // banners appeared.
        co_await engine::WaitForSeconds(std::max(minTimeBetweenBanners, 0.1f));
        ReturnTimedOut(rightBanners, Now());
        ReturnTimedOut(leftBanners, Now());
    }
}

engine::Routine BannersManager::ShowBanner(std::shared_ptr<BannerStatistic> banner, Side side) {
    PopupsManager* popups = PopupsManager::Instance();
    // If no banner view can be spawned, the showing is skipped but the bookkeeping below still
    // runs, so the banner goes to its time-out and the schedule continues.
    auto* view = popups ? dynamic_cast<BannerPopup*>(popups->Spawn(banner->Banner.View)) : nullptr;
    // The view may be destroyed during the wait; the reference then gives null and the wait ends.
    engine::Ref<BannerPopup> ref(view);
    if (view) {
        if (engine::Transform* root = popups->GetPopupsTransform()) view->transform()->SetParent(root, false);
        // Left banners sit on the left edge, right ones on the right; the big side banner is a
        // full popup and stays in the middle, or half of it would be off the screen.
        if (!dynamic_cast<SideBannerBigPopup*>(view)) {
            engine::Vector3 at = view->transform()->LocalPosition();
            at.x = side == Side::Left ? -150.0f : 150.0f;
            view->transform()->SetLocalPosition(at);
        }
        view->SetBanner(banner->Banner);
        // Subscribed before Show(), so even an immediate hide returns the view to the pool.
        hided_[view] = view->Hided().Subscribe([this, ref](Tollgrove::Popups::IPopup*, Tollgrove::Enums::PopupType) {
            if (auto* v = ref.Get()) ViewHided(v);
        });
        view->Show();
        banners.push_back(ref);
        // Built first: a lambda with a handle in it must not be written inside co_await (GCC 12).
        engine::WaitWhile showing([ref] { return ref.Get() && ref->IsShowing(); });
        co_await std::move(showing);
    }
    // Taken after the banner has gone, so its pause runs from the end of the showing.
    banner->LastShowingTime = Now();
    BannersGroup& group = side == Side::Left ? leftBanners : rightBanners;
    auto& show = group.bannersToShow;
    if (auto it = std::find(show.begin(), show.end(), banner); it != show.end()) show.erase(it);
    // Listed at most once, or ReturnTimedOut() would put it back twice and it would be drawn more
    // often.
    if (std::find(group.bannersInTimeOut.begin(), group.bannersInTimeOut.end(), banner) == group.bannersInTimeOut.end())
        group.bannersInTimeOut.push_back(banner);
    (side == Side::Left ? hasLeftBanner : hasRightBanner) = false;
}

void BannersManager::ViewHided(BannerPopup* view) {
    // Ends this showing's subscription; the next showing of the pooled view makes its own.
    hided_.erase(view);
    // References to views that no longer exist are cleared out along with this one.
    std::erase_if(banners, [view](const engine::Ref<BannerPopup>& b) { return b.Get() == view || !b.Get(); });
    // Its hide switched its buttons off; the pool's next copy must take touches again.
    view->EnableColliders();
    if (engine::SpawnPool* pool = engine::PoolManager::GetPool(PopupsManager::PoolName)) {
        // ShowBanner() put the view under the popups' root, so it goes back under the pool's group
        // before it is despawned.
        view->transform()->SetParent(pool->group(), false);
        pool->Despawn(view->gameObject());
    }
}
