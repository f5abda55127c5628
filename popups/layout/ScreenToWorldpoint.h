#pragma once
// Shows its object's world position read as a screen point, in the world of `cameraCached`.
#include "popups/layout/CoordinateReadout.h"

class ScreenToWorldpoint : public CoordinateReadout {
protected:
    std::optional<engine::Vector2> Point() override;
    engine::Rect Area() const override { return {5, 5, 200, 50}; }
};
