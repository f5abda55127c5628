#pragma once
// Plays a row-count-specific show or hide state on the popup's animator and makes it the popup's
// show or hide state; counts without an entry keep the generic state.
#include <map>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "popups/Adjuster.h"

class AnimatorPopup;

class AnimationAdjustWidth : public Adjuster {
public:
    explicit AnimationAdjustWidth(AnimatorPopup* popup);
    void AddShowAnimation(int numberRewardFor, const std::string& animName) { animations[numberRewardFor] = animName; }
    void AddHideAnimation(int numberRewardFor, const std::string& animName) { animationsHide[numberRewardFor] = animName; }
    void ShowAfter() override;
    void HideAfter() override;

private:
    // Plays the state for the row count and makes it the popup's state of that kind.
    void Apply(const std::map<int, std::string>& states, std::string& popupState);

    engine::Ref<engine::Behaviour> popupHandle;
    AnimatorPopup* popup = nullptr;
    std::map<int, std::string> animations;
    std::map<int, std::string> animationsHide;
};
