#pragma once
// Opens when a secret box fell into the collector: pays its reward on Collect, and drops its
// booster at the collector once it has hidden.
#include "popups/rewards/RewardAnimatorPopup.h"

class SecretBoxPopup : public RewardAnimatorPopup {
public:
    inline static engine::Event<const Reward&> SecretBoxReward;

    // Set in the template.
    engine::Ref<engine::UIButton> CollectButton;

    PopupType GetPopupType() const override { return PopupType::SecretBoxPopup; }
    void OnClickCollect();

    // The back key collects: the only way out of the popup pays.
    void OnBackKey() override { OnClickCollect(); }

protected:
    void OnCreated() override;
    std::unique_ptr<IAdjuster> CreateAdjuster() override;

private:
    void This_Hided(IPopup* sender, PopupType type);
    engine::Subscription dropOnHided_;
};
