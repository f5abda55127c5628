#pragma once
// A banner that leads to an offer location (free coins, free gold bars) and hides when that
// location has nothing to offer any more.
#include "offers/banners/BannerPopup.h"
#include "offers/ScenarioLocation.h"
#include "platform/ui/UIButton.h"

class OffersManager;

class AdBanner : public BannerPopup {
public:
    engine::Ref<engine::UIButton> adButton;

    void Show() override;
    // The banner's location; none when the data names none (or something that is no location).
    std::optional<ScenarioLocation> Location() const;
    static std::optional<ScenarioLocation> LocationOf(const Tollgrove::Config::BannerData& data);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Ad();
    engine::Ref<OffersManager> offersManager;
    engine::Subscription offerFinished;
};

class FreeCoinsBanner : public AdBanner {
public:
    Tollgrove::Enums::PopupType GetPopupType() const override { return Tollgrove::Enums::PopupType::FreeCoinsBanner; }
};

class FreeGoldsBanner : public AdBanner {
public:
    Tollgrove::Enums::PopupType GetPopupType() const override { return Tollgrove::Enums::PopupType::FreeGoldsBanner; }
};
