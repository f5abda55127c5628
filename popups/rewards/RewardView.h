#pragma once
// The reward rows and frame of a reward popup, filled from a reward given as a JSON object with
// the keys "Coins", "GoldBars", and for the third row "Experience", else "Prize", else "Boosters"
// ({"Sort", "Count"}); used inside the offer views.
#include <memory>

#include "platform/data/Json.h"
#include "platform/engine/Component.h"
#include "platform/ui/UIGrid.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "popups/IAdjuster.h"

class RewardView : public engine::Behaviour {
public:
    static constexpr const char* XP = "XP";
    static constexpr const char* PRIZE_ICON = "prize-icon";

    // Set in the template.
    engine::Ref<engine::GameObject> CoinsObj;
    engine::Ref<engine::GameObject> GoldsObj;
    engine::Ref<engine::GameObject> BoostsObj;
    engine::Ref<engine::UISprite> BoostSprite;
    engine::Ref<engine::UISprite> MainFrame;
    engine::Ref<engine::UIGrid> grid;

    // Null leaves the rows as they are.
    void SetReward(const engine::Json& reward);

private:
    void InitializeReward(const engine::Json& reward);

    engine::Ref<engine::UILabel> coinLabel;
    engine::Ref<engine::UILabel> goldLabel;
    engine::Ref<engine::UILabel> boostLabel;
    std::unique_ptr<IAdjuster> adjWidth;
};
