/*
 * Rolls a new experience value on each initialization and writes it on the labels collected at
 * creation.
 */
#include "game_core/table/coins/CoinXp.h"

#include "framework/MathUtility.h"
#include "game_core/features/FeatureService.h"
#include "platform/ui/UILabel.h"

namespace Tollgrove::Entity {

void CoinXp::OnCreated() {
    SpecialCoin::OnCreated();
    for (engine::UILabel* label : GetComponentsInChildren<engine::UILabel>()) labels_.emplace_back(label);
}

void CoinXp::Initialize() {
    SpecialCoin::Initialize();
    // Replaces the value set by SpecialCoin: a roll of 20 with an extra of 5 gives 25. It must
    // precede RefreshUI.
    Experience = MathUtility::GetRandom(15, 24) + FeatureService::GetExtraXpOfSpecialCoins();
    RefreshUI();
}

void CoinXp::RefreshUI() {
    for (auto& label : labels_)
        if (engine::UILabel* l = label.Get()) l->SetText(std::to_string(Experience));
}

}  // namespace Tollgrove::Entity
