#pragma once
// The small side banner. It stays beside the table while other popups come and go, so the popup
// manager does not count it among the popups on screen. Its buy button opens the big banner.
#include "offers/banners/SideBannerPopup.h"
#include "platform/ui/UIButton.h"

class SideBannerSmallPopup : public SideBannerPopup {
public:
    engine::Ref<engine::UIButton> BuyButton;

    Tollgrove::Enums::PopupType GetPopupType() const override { return Tollgrove::Enums::PopupType::SideBannerSmall; }
    void Show() override;

protected:
    void OnCreated() override;

private:
    void Buy();
};
