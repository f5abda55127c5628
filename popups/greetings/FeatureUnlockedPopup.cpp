/*
 * Shows either the feature picture or the puzzle picture, driven by two messages registered on
 * creation. A payload of another type yields null from any_cast: SetFeature then does nothing,
 * while ActivatePuzzle still swaps the pictures and only leaves the text.
 */
#include "popups/greetings/FeatureUnlockedPopup.h"

#include <string>

#include "framework/Atlases.h"
#include "framework/EnumNames.h"
#include "platform/engine/GameObject.h"

void FeatureUnlockedPopup::OnCreated() {
    AnimatorPopup::OnCreated();
    atlases = gameObject()->GetComponent<Atlases>();
    // What the feature-unlock watcher hands over: the feature with its text, or the puzzles' text.
    OnMessage("SetFeature", [this](const engine::MessageArg& arg) {
        if (auto* feature = std::any_cast<Feature>(&arg)) {
            SetFeature(*feature);
            if (auto* label = Description.Get()) label->SetText(feature->WasUnlocked);
        }
    });
    OnMessage("ActivatePuzzle", [this](const engine::MessageArg& arg) {
        ActivatePuzzle();
        // The payload must hold a std::string; a character pointer would not match.
        if (auto* text = std::any_cast<std::string>(&arg))
            if (auto* label = Description.Get()) label->SetText(*text);
    });
}

void FeatureUnlockedPopup::SetFeature(const Feature& feature) {
    if (auto* look = FeaturePicture.Get()) look->SetActive(true);
    if (auto* look = PuzzlePicture.Get()) look->SetActive(false);
    auto* sprite = FeatureSprite.Get();
    if (!sprite) return;
    // The atlas is sought by name first, then in the Atlases component on this object. If neither
    // has it, the sprite keeps its present atlas.
    std::shared_ptr<engine::Atlas> atlas = engine::Atlas::Find(feature.Atlas);
    if (!atlas && atlases && !atlases->Atlas.empty()) atlas = atlases->GetAtlas(feature.Atlas);
    if (atlas) sprite->SetAtlas(atlas);
    // The sprite name is "feature-" plus the name of the type; a type without a name keeps the old
    // sprite.
    if (EnumText::IsDefined(feature.Type)) sprite->SetSpriteName(FEATURE + std::string(EnumText::Of(feature.Type)));
}

void FeatureUnlockedPopup::ActivatePuzzle() {
    if (auto* look = FeaturePicture.Get()) look->SetActive(false);
    if (auto* look = PuzzlePicture.Get()) look->SetActive(true);
}
