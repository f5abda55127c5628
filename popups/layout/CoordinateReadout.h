#pragma once
// The base of the on-screen coordinate readouts for debugging: one line in a small window of the
// debug overlay, the x and y of what the readout converts, with four decimals.
#include <optional>
#include <string>

#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/render/Camera.h"

class CoordinateReadout : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> cameraCached;

    // "(x, y)" with four decimals; empty while there is nothing to convert with.
    std::string Line();

protected:
    void OnEnable() override;
    void OnDisable() override;
    virtual std::optional<engine::Vector2> Point() = 0;
    // Where the line goes on the screen: x, y, width, height.
    virtual engine::Rect Area() const = 0;

private:
    void Draw();
    int overlay_ = 0;
};
