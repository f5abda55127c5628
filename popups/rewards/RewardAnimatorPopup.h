#pragma once
// The base of the reward popups: up to three rows in a grid (coins, gold bars, and experience or
// boosters of one kind) inside a frame that the concrete popup's adjuster fits to the rows shown.
// The reward is kept between showings; shown without one, the popup makes the secret-box reward of
// the player's level, and with no game settings to make it from, shows no rows at all.
#include <memory>
#include <optional>

#include "platform/ui/UIGrid.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "popups/AnimatorPopup.h"
#include "popups/IAdjuster.h"
#include "popups/IExecutor.h"
#include "popups/rewards/Reward.h"

class RewardAnimatorPopup : public AnimatorPopup {
public:
    using Reward = Tollgrove::Popups::Reward;
    static constexpr const char* XP = "XP";

    // Set in the template.
    engine::Ref<engine::GameObject> CoinsObj;
    engine::Ref<engine::GameObject> GoldsObj;
    engine::Ref<engine::GameObject> BoostsObj;
    engine::Ref<engine::UISprite> BoostSprite;
    engine::Ref<engine::UISprite> MainFrame;
    engine::Ref<engine::UIGrid> grid;
    // Run once after the next hide has finished, then dropped.
    std::shared_ptr<IExecutor> postExecutor;

    void SetReward(const Reward& reward);
    const std::optional<Reward>& GetReward() const { return reward; }
    void Show() override;
    void Hide() override;

    engine::UILabel* CoinLabel() const { return coinLabel.Get(); }
    engine::UILabel* GoldLabel() const { return goldLabel.Get(); }
    engine::UILabel* BoostLabel() const { return boostLabel.Get(); }
    IAdjuster* Adjuster() const { return adjWidth.get(); }

protected:
    void OnCreated() override;
    void HideAnimationFinished() override;
    virtual std::unique_ptr<IAdjuster> CreateAdjuster() = 0;

    std::optional<Reward> reward;

private:
    void InitializeReward();

    engine::Ref<engine::UILabel> coinLabel;
    engine::Ref<engine::UILabel> goldLabel;
    engine::Ref<engine::UILabel> boostLabel;
    std::unique_ptr<IAdjuster> adjWidth;
};
