#pragma once
// Tweens the frame to the width of the row count when shown; back to the three-row width, its
// resting width, once hidden.
#include "platform/engine/Object.h"
#include "popups/Adjuster.h"

namespace engine {
class UISprite;
}
class AdjusterWidthPopup;

class ManualAdjustWidth : public Adjuster {
public:
    ManualAdjustWidth(AdjusterWidthPopup* adjWidth, engine::UISprite* frame);
    void ShowAfter() override;
    void Hided() override;

private:
    engine::Ref<AdjusterWidthPopup> adjWidth;
    engine::Ref<engine::UISprite> frame;
};
