#pragma once
// Pays a reward earned from a video, a finished puzzle or traded amulets: the reward on Collect,
// the booster on the table once the popup has hidden.
#include "popups/rewards/RewardAnimatorPopup.h"

class RewardOfVideo : public RewardAnimatorPopup {
public:
    inline static engine::Event<const Reward&> FreeStuffCollected;

    // Set in the template.
    engine::Ref<engine::UIButton> CollectButton;

    PopupType GetPopupType() const override { return PopupType::RewardOfVideo; }
    void OnClickCollectButton();

    // Pays a reward without a popup.
    static void CollectReward(const Reward& reward);

    // The back key collects: the only way out of the popup pays.
    void OnBackKey() override { OnClickCollectButton(); }

protected:
    void OnCreated() override;
    void HideAnimationFinished() override;
    // Quitting over the popup still pays: what it stands for (a puzzle, traded amulets) is spent.
    void OnApplicationQuit() override;
    std::unique_ptr<IAdjuster> CreateAdjuster() override;

private:
    static void SpawnPrize(const std::optional<Reward>& reward);
};
