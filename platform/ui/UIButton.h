#pragma once
// A button: colour states, optional sprite names per state, and a click list that runs on click
// while the button is enabled. `current` is the button whose click list is running.
// Disabling a button switches its UI box collider off (so it takes no touches) and shows the
// disabled colour.
#include <string>

#include "platform/tween/DelegateList.h"
#include "platform/ui/UIButtonColor.h"

namespace engine {

class UIButton : public UIButtonColor {
public:
    inline static UIButton* current = nullptr;

    DelegateList onClick;
    // Sprite names shown on the target's sprite per state; empty keeps the sprite.
    std::string normalSprite, hoverSprite, pressedSprite, disabledSprite;

    bool IsEnabled() const override;
    void SetIsEnabled(bool enabled);
    void OnClick() override;

protected:
    void Start() override;
    void OnStateChanged(State state) override;
};

}  // namespace engine
