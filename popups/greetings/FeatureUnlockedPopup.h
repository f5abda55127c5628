#pragma once
// Announces an upgradeable feature, or the puzzles, made available by the new level.
#include "game_core/features/Feature.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "popups/AnimatorPopup.h"

class Atlases;

class FeatureUnlockedPopup : public AnimatorPopup {
public:
    static constexpr const char* FEATURE = "feature-";

    // Set in the template.
    engine::Ref<engine::GameObject> FeaturePicture;
    engine::Ref<engine::UISprite> FeatureSprite;
    engine::Ref<engine::GameObject> PuzzlePicture;
    engine::Ref<engine::UILabel> Description;  // written by the caller

    PopupType GetPopupType() const override { return PopupType::FeatureUnlocked; }
    void SetFeature(const Feature& feature);
    void ActivatePuzzle();

protected:
    void OnCreated() override;

private:
    engine::Ref<Atlases> atlases;
};
