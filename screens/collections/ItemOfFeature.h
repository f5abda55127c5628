#pragma once
// One feature in the upgrades list: a locked and an unlocked look (one shows), the level and the
// mark of the maximum level. Selecting it shows it in the detail view.
#include <string>

#include "game_core/features/FeatureType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

namespace engine {
class GameObject;
class TweenAlpha;
class UILabel;
class UIToggle;
}  // namespace engine
class Feature;
class ImageOfFeature;

class ItemOfFeature : public engine::Behaviour {
public:
    inline static engine::Event<ItemOfFeature*> Selected;
    inline static engine::Event<> UnselectItem;

    engine::Ref<engine::GameObject> LockedItem, UnlockedItem;
    FeatureType Type = FeatureType::Walls;
    engine::Ref<engine::UILabel> LevelLabel;
    engine::Ref<engine::GameObject> MaxLabel;
    engine::Ref<engine::TweenAlpha> tweenAlphaLocked, tweenAlphaUnlocked;
    engine::Ref<engine::UIToggle> ToggleLockedItem, ToggleUnlockedItem;

    bool IsLock() const { return isLock; }
    void SetLock(bool value);
    void SetLevel(const std::string& text);
    void Select();
    ImageOfFeature* GetImageOfFeature() const;
    // The feature of the current settings, or none.
    static const Feature* FeatureOf(FeatureType type);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ToggleChanged();
    bool isLock = false;
    engine::Ref<ImageOfFeature> imageOfFeatureLocked, imageOfFeatureUnlocked;
    engine::SubscriptionSet subscriptions_;
};
