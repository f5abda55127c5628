#pragma once
// Places and scales its object by the screen's shape: of the positions given per aspect ratio, the
// one with the smallest ratio not below the screen's. On a screen wider than all it stays put.
#include <map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/Component.h"

class AspectRatioPosition : public engine::Behaviour {
public:
    struct Position {
        engine::Vector2 AspectRatio;
        engine::Vector3 LocalPosition;
        engine::Vector3 Scale = engine::Vector3::one();
        float Factor() const { return AspectRatio.x / AspectRatio.y; }
    };

    std::vector<Position> positions;

    // The entry for a screen of this width / height; nullptr when the screen is wider than all.
    const Position* Find(float screenAspect);

protected:
    void Awake() override;

private:
    std::map<float, Position> positionsByFactor;
};
