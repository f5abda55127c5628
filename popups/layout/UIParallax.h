#pragma once
// Layers that slide behind a scroll view while its content glides.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/UIScrollView.h"
#include "popups/layout/ParallaxLayer.h"

class UIParallax : public engine::Behaviour {
public:
    engine::Ref<engine::UIScrollView> scrollView;
    std::vector<ParallaxLayer> layers;

    void SetScrollView(engine::UIScrollView* view) { scrollView = view; }

protected:
    void Update() override;
};
