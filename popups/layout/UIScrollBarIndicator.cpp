/*
 * Maps the scroll bar's value to one of a row of dots and lights that dot. The bar's change event
 * and a new set of dots both lead to the same recalculation, which hands its dot to the selection
 * step. Selection acts just on a real change, so a bar that moves within one dot's share makes no
 * sound and raises no event.
 */
#include "popups/layout/UIScrollBarIndicator.h"

#include <algorithm>

#include "game_core/audio/AudioManager.h"
#include "platform/core/Math.h"

void UIScrollBarIndicator::Start() {
    UpdateSprite();
    engine::Ref<UIScrollBarIndicator> self(this);
    // The handler holds a Ref and tests it on each call, because the bar may outlive this
    // component. While the component is disabled, changes of the bar are ignored.
    if (auto* bar = scrollBar.Get())
        bar->onChange.Add([self] {
            if (auto* s = self.Get(); s && s->Enabled()) s->UpdateSprite();
        });
}

void UIScrollBarIndicator::Initialize(std::vector<engine::Ref<engine::UISprite>> dots) {
    sprites = std::move(dots);
    UpdateSprite();
}

void UIScrollBarIndicator::UpdateSprite() {
    const auto* bar = scrollBar.Get();
    if (sprites.empty() || !bar) return;
    const int n = static_cast<int>(sprites.size());
    // With 4 dots a value of 0.5 gives 2.0 and so index 2. A value of 1 gives 4, past the end,
    // which the clamp brings back to 3.
    const float at = engine::Mathf::Lerp(0.0f, static_cast<float>(n), engine::Mathf::Clamp01(bar->Value()));
    Select(sprites[static_cast<size_t>(std::clamp(static_cast<int>(at), 0, n - 1))].Get());
}

void UIScrollBarIndicator::Select(engine::UISprite* dot) {
    // Without this test every small move of the bar would replay the sound and raise Changed
    // again.
    if (!dot || dot == current.Get()) return;
    if (!spriteChangingSoundKey.empty()) AudioManager::PlaySound(spriteChangingSoundKey, 1);
    if (auto* old = current.Get()) old->SetColor(unselectedColor);
    // Set before Changed is raised, so that listeners asking for the first or last dot get the new
    // state.
    current = dot;
    dot->SetColor(selectedColor);
    Changed.Raise();
}

bool UIScrollBarIndicator::IsFirstSpriteActive() const { return !sprites.empty() && current && sprites.front() == current; }

bool UIScrollBarIndicator::IsLastSpriteActive() const { return !sprites.empty() && current && sprites.back() == current; }
