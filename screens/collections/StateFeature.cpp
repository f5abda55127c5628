/*
 * Writes the chosen feature's level and values into the labels of its state panel. Each override
 * calls the base Refresh first for the level, then formats its own configured text through
 * SafeText. A missing item, feature or label leaves the old text in place.
 */
#include "screens/collections/StateFeature.h"

#include <cmath>
#include <string>

#include "game_core/features/Feature.h"
#include "game_core/features/FeatureService.h"
#include "game_core/flow/GameContext.h"
#include "game_core/flow/GameSettings.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UILabel.h"
#include "screens/collections/ItemOfFeature.h"
#include "screens/collections/SafeText.h"

void StateFeature::SetActive(bool value) { gameObject()->SetActive(value); }

void StateFeature::Refresh(ItemOfFeature* item) {
    if (!item) return;
    if (auto* level = Level.Get()) level->SetText(std::to_string(FeatureService::GetLevel(item->Type)));
}

void StateLocked::Refresh(ItemOfFeature* item) {
    StateFeature::Refresh(item);
    const Feature* feature = item ? ItemOfFeature::FeatureOf(item->Type) : nullptr;
    const auto& settings = GameContext::GameSettings();
    if (auto* tooltip = LockedTooltip.Get(); tooltip && feature && settings)
        tooltip->SetText(SafeText::Format(settings->NotEnoughLevel, {feature->MinLevel}));
}

void StateUnlocked::Refresh(ItemOfFeature* item) {
    StateFeature::Refresh(item);
    const Feature* feature = item ? ItemOfFeature::FeatureOf(item->Type) : nullptr;
    if (!feature) return;
    // Both values keep their sign here, unlike in the maximum state.
    float now = FeatureService::GetFeatureState(item->Type).Value;
    float next = FeatureService::GetNextFeatureState(item->Type).Value;
    if (auto* label = ValueOfFeature.Get()) label->SetText(SafeText::Format(feature->UpgradeMessage, {now, next}));
}

void StateUnlockedMax::Refresh(ItemOfFeature* item) {
    StateFeature::Refresh(item);
    const Feature* feature = item ? ItemOfFeature::FeatureOf(item->Type) : nullptr;
    if (!feature) return;
    // back() needs a non-empty list, so a feature without upgrades shows its default value.
    const FeatureState& last = feature->Upgrades.empty() ? feature->Default : feature->Upgrades.back();
    // The sign is dropped: a last value of -15 is passed to the text as 15.
    if (auto* label = ValueOfFeature.Get()) label->SetText(SafeText::Format(feature->UpgradeMax, {std::fabs(last.Value)}));
}
