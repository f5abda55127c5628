#pragma once
// Shows the three regeneration numbers: seconds per coin in play, minutes per coin while away,
// and the regeneration limit. The caller sets them before showing.
#include "popups/AnimatorPopup.h"

#include "platform/ui/UILabel.h"

class CoinRegenerationRates : public AnimatorPopup {
public:
    engine::Ref<engine::UILabel> OnlineLimitLabel;
    engine::Ref<engine::UILabel> OfflineLimitLabel;
    engine::Ref<engine::UILabel> CoinRegenLimitLabel;
    int OnlineLimit = 0;
    int OfflineLimit = 0;
    int CoinRegenLimit = 0;

    PopupType GetPopupType() const override { return PopupType::CoinRegenerationRates; }
    void Show() override;
};
