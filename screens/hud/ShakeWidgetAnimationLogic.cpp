/*
 * Translates the meter's level into animator states and a sound. Logic compares the level with
 * lastLevel_, so a sector is lit and heard once per change and not for each object. Clicked asks
 * the meter for its level anew, so it has to run before the count is cleared.
 */
#include "screens/hud/ShakeWidgetAnimationLogic.h"

#include "framework/Utiltity/EventUtility.h"
#include "game_core/audio/AudioManager.h"
#include "platform/anim/Animator.h"
#include "screens/hud/ShakeWidget.h"

ShakeWidgetAnimationLogic::ShakeWidgetAnimationLogic(ShakeWidget* widget) : widget_(widget) {
    animator_ = widget->GetComponent<engine::Animator>();
}

void ShakeWidgetAnimationLogic::Logic() {
    level_ = widget_->GetFilledLevel();
    engine::Animator* anim = animator_.Get();
    if (level_ >= 1 && level_ != lastLevel_) {
        if (anim && lastLevel_ != 0) anim->Play(EmptyValue, 0);
        AudioManager::PlaySound(ShakeCounterChangeSound, 1.0f);
        if (anim) {
            anim->Play(FilledSector, 1, 0);
            anim->Play(dic_[level_], 0, 0);
        }
        lastLevel_ = level_;
        if (level_ == 1) Utiltity::EventUtility::Rise(SectorWasFilled, 1);
    } else if (level_ == 0) {
        // Forgetting the level lets sector 1 light up and be announced again after the meter was
        // emptied.
        lastLevel_ = 0;
        if (anim) anim->Play(EmptyValue, 0);
    }
}

void ShakeWidgetAnimationLogic::Clicked() {
    int level = widget_->GetFilledLevel();
    if (level == 0) return;
    if (auto* anim = animator_.Get()) anim->Play(dic_[level], 2, 0);
}
