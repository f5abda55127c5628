#pragma once
// Shows its object's world position read as a screen point, in the viewport of `cameraCached`.
#include "popups/layout/CoordinateReadout.h"

class ScreenToViewport : public CoordinateReadout {
protected:
    std::optional<engine::Vector2> Point() override;
    engine::Rect Area() const override { return {5, 5, 100, 50}; }
};
