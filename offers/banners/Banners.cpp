// The banner views.
#include "framework/log/Logger.h"
#include "framework/EnumNames.h"
#include "game_core/player/Player.h"
#include "game_core/catalog/SortUtility.h"
#include "game_core/table/Collector.h"
#include "game_core/table/Spawner.h"
#include "offers/banners/AdBanner.h"
#include "offers/OffersManager.h"
#include "offers/banners/SideBannerBigPopup.h"
#include "offers/banners/SideBannerSmallPopup.h"
#include "popups/PopupsManager.h"
#include "services/analytics/Analytic.h"

using Tollgrove::Enums::PopupType;

// A banner without a showing time stays until it is closed.
engine::Routine BannerPopup::HideAfterShowingTime() {
    if (bannerData.MaxShowingTime <= 0) co_return;
    co_await engine::WaitForSeconds(bannerData.MaxShowingTime);
    Hide();
}

// Keeps the coin and the price from the data, because the big banner's Gold() and Purchase() work
// from these fields later; it must run before the player can tap.
void SideBannerPopup::SetBanner(const Tollgrove::Config::BannerData& data) {
    BannerPopup::SetBanner(data);
    booster = data.SpecialCoin;
    golds = data.Golds;
    if (auto* header = Header.Get()) header->SetText(SortUtility::GetName(booster));
    if (auto* label = Golds.Get()) label->SetText(std::to_string(golds));
}

void SideBannerSmallPopup::OnCreated() {
    SideBannerPopup::OnCreated();
    if (auto* button = BuyButton.Get()) button->onClick.Set([this] { Buy(); });
}

void SideBannerSmallPopup::Show() {
    SideBannerPopup::Show();
    // The routine reads the showing time from the banner data, so SetBanner() has to come before
    // Show().
    StartRoutine(HideAfterShowingTime());
}

void SideBannerSmallPopup::Buy() {
    PopupsManager* popups = PopupsManager::Instance();
    if (auto* big = popups ? dynamic_cast<SideBannerBigPopup*>(popups->Spawn(PopupType::SideBannerBig)) : nullptr) {
        // The big banner gets the same data, so it sells the same coin at the same price as the
        // small one.
        big->SetBanner(bannerData);
        popups->ShowOnTop(big, true);
    }
    // Cancels the pending timed hide, which could otherwise close a later showing of this reused
    // view.
    StopAllRoutines();
    Hide();
}

void SideBannerBigPopup::OnCreated() {
    SideBannerPopup::OnCreated();
    if (auto* button = GoldButton.Get()) button->onClick.Set([this] { Gold(); });
    if (auto* button = GetGoldBarsButton.Get()) button->onClick.Set([this] { OpenShop(); });
}

void SideBannerBigPopup::Gold() {
    Player* player = Player::Instance();
    PopupsManager* popups = PopupsManager::Instance();
    // A missing player is treated like one with too little gold. A player with exactly the price
    // can buy: 50 against a price of 50 passes.
    if (!player || player->Gold() < golds) {
        if (auto* out = popups ? popups->Spawn(PopupType::OutOfGoldBars) : nullptr) popups->ShowOnTop(out, true);
    } else {
        // Buying waits for the hide to end. The subscription is made before Hide() below so that
        // its event cannot be missed.
        purchaseOnHide = Hided().Subscribe([this](IPopup*, PopupType) { Purchase(); });
    }
    Hide();
}

// Once the banner has hidden: the coin drops at the collector, then the gold bars are spent.
void SideBannerBigPopup::Purchase() {
    // Dropped first, so that the next hide of this view does not buy again.
    purchaseOnHide.Reset();
    // The coin's number is used as an index without a check, so the banner data must name a member
    // of Sort.
    std::string sortName(EnumNames<Tollgrove::Enums::Sort>::Names[static_cast<size_t>(booster)]);
    Analytic::StoreItemClick(StoreType::Soft, sortName, "");
    Tollgrove::Spawners::Spawner::SpawnCoin("Coin", booster, Tollgrove::Manager::Collector::GetPosition(), true);
    // Nothing is deducted here: the event carries the price to whoever follows it.
    PurchasedProductOffer.Raise(PurchasedProductParams(0, golds));
}

void SideBannerBigPopup::OpenShop() {
    PopupsManager* popups = PopupsManager::Instance();
    // Unlike Gold(), this leaves the banner showing, so the player can still buy after visiting
    // the shop.
    if (auto* shop = popups ? popups->SpawnShop() : nullptr) popups->ShowOnTop(shop, false);
}

// The configuration may give the location as a number or as a name: 5 and "OutOfCoinsWindow" mean
// the same place. A number outside the table, such as 21, a name that differs in case, or another
// JSON type gives none.
std::optional<ScenarioLocation> AdBanner::LocationOf(const Tollgrove::Config::BannerData& data) {
    const engine::Json& j = data.AdLocation;
    const auto& names = EnumNames<ScenarioLocation>::Names;
    if (j.is_number_integer()) {
        long long v = j.get<long long>();
        if (v >= 0 && v < static_cast<long long>(names.size())) return static_cast<ScenarioLocation>(v);
    } else if (j.is_string()) {
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == j.get<std::string>()) return static_cast<ScenarioLocation>(i);
    }
    return std::nullopt;
}

std::optional<ScenarioLocation> AdBanner::Location() const { return LocationOf(bannerData); }

void AdBanner::Start() {
    if (auto* button = adButton.Get()) button->onClick.Set([this] { Ad(); });
    offersManager = OffersManager::Instance();
    if (OffersManager* offers = offersManager.Get()) {
        offerFinished = offers->OfferFinished.Subscribe([this](OffersManager*, const OffersManager::OfferFinishedEventArgs& e) {
            // Read when the event arrives, not once in Start(), because SetBanner() may have given
            // this view another banner since.
            auto location = Location();
            if (!IsShowing() || !location) return;  // a banner without a location has nothing to follow
            OffersManager* m = offersManager.Get();
            // The banner stays after an offer finished at its own location, and also while its
            // location can still show one.
            if (e.Location == *location || (m && m->CanShowOffer(*location))) return;
            // The timed hide from Show() goes too, or it would still be waiting after this hide.
            StopAllRoutines();
            Hide();
        });
    }
}

// The handler captures this view, so it must not outlive it.
void AdBanner::OnDestroy() { offerFinished.Reset(); }

void AdBanner::Show() {
    BannerPopup::Show();
    StartRoutine(HideAfterShowingTime());
}

void AdBanner::Ad() {
    auto location = Location();
    // Without a location the tap is only logged, and the banner stays up.
    if (!location) {
        Logger::LogError("An ad banner without an offer location does nothing");
        return;
    }
    // Uses the manager found in Start() and looks it up again if there was none or it has gone.
    if (OffersManager* offers = offersManager ? offersManager.Get() : OffersManager::Instance())
        offers->EnterToOfferLocation(*location, nullptr);
    StopAllRoutines();
    Hide();
}
