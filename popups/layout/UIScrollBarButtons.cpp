/*
 * Moves a scroll bar one part left or right per button click, with the step size taken from the
 * bar's own number of steps at start.
 */
#include "popups/layout/UIScrollBarButtons.h"

#include "platform/core/Math.h"

void UIScrollBarButtons::Start() {
    // The callbacks hold a Ref and check it on each click, as the buttons may outlive this
    // component.
    engine::Ref<UIScrollBarButtons> self(this);
    if (auto* left = leftButton.Get()) left->onClick.Set([self] { if (auto* s = self.Get()) s->Left(); });
    if (auto* right = rightButton.Get()) right->onClick.Set([self] { if (auto* s = self.Get()) s->Right(); });
    if (auto* bar = scrollBar.Get()) SetPartsAmount(bar->numberOfSteps);
}

void UIScrollBarButtons::SetPartsAmount(int parts) {
    partsAmount = parts;
    // Five parts have four gaps, so a step is 0.25; below two parts one step covers the whole
    // range.
    partCost = parts >= 2 ? 1.0f / static_cast<float>(parts - 1) : 1.0f;
}

void UIScrollBarButtons::Left() { Step(-partCost); }
void UIScrollBarButtons::Right() { Step(partCost); }

void UIScrollBarButtons::Step(float delta) {
    // Clamping stops the bar at its ends: 0.9 plus 0.25 gives 1.
    if (auto* bar = scrollBar.Get()) bar->SetValue(engine::Mathf::Clamp01(bar->Value() + delta));
}
