#pragma once
// Shown over the shop once a pack was bought: what the player gets. Its collect button closes it,
// and the shop pays the pack then.
#include <string>

#include "platform/ui/UILabel.h"
#include "popups/AnimatorPopup.h"
#include "popups/Reward.h"

class PurchaseConfirmationPopup : public AnimatorPopup {
public:
    engine::Ref<engine::UILabel> RewardLabel;

    PopupType GetPopupType() const override { return PopupType::PurchaseConfirmation; }
    void SetReward(const Tollgrove::Popups::Reward& reward);
    const Tollgrove::Popups::Reward& GetReward() const { return reward_; }

    static std::string Describe(const Tollgrove::Popups::Reward& reward);

private:
    Tollgrove::Popups::Reward reward_;
};
