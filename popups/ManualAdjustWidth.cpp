/*
 * Fits a frame to the popup's reward row count: showing starts a width tween, hiding puts the
 * three-row width back at once. Both steps are skipped when either reference is null.
 */
#include "popups/ManualAdjustWidth.h"

#include "platform/ui/tweens/TweenWidth.h"
#include "platform/ui/UISprite.h"
#include "popups/AdjusterWidthPopup.h"

ManualAdjustWidth::ManualAdjustWidth(AdjusterWidthPopup* adjWidth, engine::UISprite* frame) : adjWidth(adjWidth), frame(frame) {}

void ManualAdjustWidth::ShowAfter() {
    auto* widths = adjWidth.Get();
    auto* sprite = frame.Get();
    if (!widths || !sprite) return;
    engine::TweenWidth::Begin(sprite->gameObject(), widths->Duration, widths->GetWidth(GetRewards()));
}

void ManualAdjustWidth::Hided() {
    auto* widths = adjWidth.Get();
    auto* sprite = frame.Get();
    if (!widths || !sprite) return;
    // Stopped first, so a tween still running can't overwrite the width set next.
    if (auto* tween = sprite->gameObject()->GetComponent<engine::TweenWidth>()) tween->SetEnabled(false);
    sprite->SetWidth(widths->RewardThree);
}
