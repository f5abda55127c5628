#pragma once
// Shown over the shop once a pack was bought: the rows of what the player gets. Its collect button
// closes it, and the shop pays the pack then.
#include "popups/rewards/RewardAnimatorPopup.h"

class PurchaseConfirmationPopup : public RewardAnimatorPopup {
public:
    PopupType GetPopupType() const override { return PopupType::PurchaseConfirmation; }

protected:
    std::unique_ptr<IAdjuster> CreateAdjuster() override;
};
