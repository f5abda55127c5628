/*
 * Keeps one list entry's lock look, level and selection highlight in step. Either toggle leads to
 * ToggleChanged, which announces the item through the static Selected event, and upgrades come
 * back through DetailedView::FeatureUpgraded. Both events are shared by all entries, so handlers
 * compare the item or act on everyone.
 */
#include "screens/collections/ItemOfFeature.h"

#include "game_core/features/FeatureService.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/tweens/TweenAlpha.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIToggle.h"
#include "screens/collections/DetailedView.h"
#include "screens/collections/ImageOfFeature.h"

void ItemOfFeature::Awake() {
    for (auto* toggle : {ToggleLockedItem.Get(), ToggleUnlockedItem.Get()})
        if (toggle) toggle->onChange.Set([this] { ToggleChanged(); });
    subscriptions_ += DetailedView::FeatureUpgraded.Subscribe([this](ItemOfFeature* item) {
        // Each entry hears every upgrade and reacts to its own alone.
        if (item != this) return;
        int level = FeatureService::GetLevel(Type);
        SetLevel(std::to_string(level));
        if (FeatureService::IsMaxLevel(Type, level))
            if (auto* max = MaxLabel.Get()) max->SetActive(true);
    });
    subscriptions_ += UnselectItem.Subscribe([this] {
        for (auto* tween : {tweenAlphaLocked.Get(), tweenAlphaUnlocked.Get()})
            if (tween) tween->SetEnabled(false);
    });
    // Both pictures are found up front, since the lock may change later and GetImageOfFeature then
    // switches between them.
    if (auto* locked = LockedItem.Get()) imageOfFeatureLocked = locked->GetComponentInChildren<ImageOfFeature>(true);
    if (auto* unlocked = UnlockedItem.Get()) imageOfFeatureUnlocked = unlocked->GetComponentInChildren<ImageOfFeature>(true);
}

void ItemOfFeature::OnDestroy() { subscriptions_.Clear(); }

void ItemOfFeature::ToggleChanged() {
    auto* locked = ToggleLockedItem.Get();
    auto* unlocked = ToggleUnlockedItem.Get();
    // A toggle also reports being switched off; with neither one on, this entry was not the one
    // chosen.
    if (!(locked && locked->Value()) && !(unlocked && unlocked->Value())) return;
    // The order matters: UnselectItem stops the highlight on all entries, this one included, so
    // Select has to start it again afterwards.
    UnselectItem.Raise();
    Selected.Raise(this);
    Select();
}

void ItemOfFeature::Select() {
    engine::TweenAlpha* tween = isLock ? tweenAlphaLocked.Get() : tweenAlphaUnlocked.Get();
    if (!tween) return;
    // Rewound first, so the highlight starts from its beginning and not from where it was last
    // stopped.
    tween->ResetToBeginning();
    tween->SetEnabled(true);
}

void ItemOfFeature::SetLock(bool value) {
    isLock = value;
    if (auto* locked = LockedItem.Get()) locked->SetActive(value);
    if (auto* unlocked = UnlockedItem.Get()) unlocked->SetActive(!value);
}

void ItemOfFeature::SetLevel(const std::string& text) {
    if (auto* label = LevelLabel.Get()) label->SetText(text);
}

ImageOfFeature* ItemOfFeature::GetImageOfFeature() const {
    return isLock ? imageOfFeatureLocked.Get() : imageOfFeatureUnlocked.Get();
}

// The pointer leads into the service's own map, so use it at once and do not store it.
const Feature* ItemOfFeature::FeatureOf(FeatureType type) {
    const auto& all = FeatureService::Features();
    auto it = all.find(type);
    return it == all.end() ? nullptr : &it->second;
}
