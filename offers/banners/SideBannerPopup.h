#pragma once
// Base of the side banners beside the table: they sell a special coin for gold bars.
#include "game_core/catalog/Sort.h"
#include "offers/banners/BannerPopup.h"
#include "platform/ui/UILabel.h"

class SideBannerPopup : public BannerPopup {
public:
    engine::Ref<engine::UILabel> Header;
    engine::Ref<engine::UILabel> Golds;

    void SetBanner(const Tollgrove::Config::BannerData& data) override;

protected:
    Tollgrove::Enums::Sort booster = Tollgrove::Enums::Sort::None;
    int golds = 0;
};
