#pragma once
// Shows where its object is in the viewport of `cameraCached` (the main camera when none is set).
#include "popups/layout/CoordinateReadout.h"

class WorldToViewport : public CoordinateReadout {
protected:
    std::optional<engine::Vector2> Point() override;
    engine::Rect Area() const override { return {5, 55, 100, 50}; }
};
