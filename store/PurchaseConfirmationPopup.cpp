#include "store/PurchaseConfirmationPopup.h"

std::string PurchaseConfirmationPopup::Describe(const Tollgrove::Popups::Reward& reward) {
    std::string text;
    if (reward.Coins > 0) text += std::to_string(reward.Coins) + " COINS";
    if (reward.Golds > 0) text += (text.empty() ? "" : "\n") + std::to_string(reward.Golds) + " GOLD BARS";
    return text;
}

void PurchaseConfirmationPopup::SetReward(const Tollgrove::Popups::Reward& reward) {
    reward_ = reward;
    if (auto* label = RewardLabel.Get()) label->SetText(Describe(reward));
}
