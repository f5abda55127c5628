#pragma once
// Announces a new level with that level's reward (coins, gold bars and one booster of the
// level's bonus kind) and offers to double it for a video. Its booster drops after it has hidden,
// in a room only.
#include <memory>

#include "game_core/player/LevelUp.h"
#include "popups/rewards/RewardAnimatorPopup.h"

class DoubleYourRewardPopup;
class OffersManager;

class LevelUpPopup : public RewardAnimatorPopup {
public:
    using LevelUp = Tollgrove::Config::LevelUp;
    static constexpr const char* ShowOneAnimation = "Show 1";
    static constexpr const char* ShowTwoAnimation = "Show 2";
    static constexpr const char* ShowThreeAnimation = "Show 3";
    static constexpr const char* HideOneAnimation = "Hide 1";
    static constexpr const char* HideTwoAnimation = "Hide 2";
    static constexpr const char* HideThreeAnimation = "Hide 3";

    // The level record to be paid, doubled when the video was watched.
    inline static engine::Event<const LevelUp&> RewardCollected;

    // Set in the template.
    engine::Ref<engine::UILabel> Level;
    engine::Ref<engine::UIButton> CollectButton;

    PopupType GetPopupType() const override { return PopupType::LevelUp; }
    void Reward(const LevelUp& cur, int newLevel);
    void OnCollect();
    // The back key collects: the popup's only way out pays.
    void OnBackKey() override { OnCollect(); }
    // The double offer is there: the double popup opens over this one.
    void OfferDouble();
    const std::shared_ptr<LevelUp>& Prev() const { return prev; }

protected:
    void OnCreated() override;
    void Start() override;
    std::unique_ptr<IAdjuster> CreateAdjuster() override;

private:
    void DoubleYourRewardPopup_Finished(bool isUserWatchVideo);
    void CollectReward(const std::shared_ptr<LevelUp>& levelUpReward);
    void This_Hided(IPopup* sender, PopupType type);

    std::shared_ptr<LevelUp> prev;
    engine::Ref<OffersManager> offersManager;
    engine::Subscription hided_;
    engine::Subscription doubleFinished_;
};
