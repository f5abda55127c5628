#pragma once
// A fixture for checking the window end to end, not a game screen: three 3D primitives under a
// camera, and over them a panel with a sprite, a label and a button, at known places. The game
// binary shows it with --ui-test-scene; the window test reads the rectangles below back from a
// screenshot. Rectangles are in UI units from the screen's middle (x right, y up); on the
// 540x960 window one unit is one pixel.
#include "platform/core/Math.h"

namespace engine {

class GameObject;

class UITestScene {
public:
    static constexpr Rect kFrame{-200, -400, 400, 200};        // the sprite: a sliced frame
    static constexpr Rect kButton{-100, -340, 200, 80};        // the button, inside the frame
    static constexpr Rect kLabelBack{-220, 340, 440, 80};      // plain rectangle behind the label
    static constexpr Rect kLabel{-200, 350, 400, 60};          // the label's rectangle
    static constexpr Color kFrameColor{1.0f, 0.78f, 0.0f, 1};  // the frame sprite's fill
    static constexpr Color kButtonColor{1, 0, 1, 1};
    static constexpr Color kLabelBackColor{0, 0, 0.5f, 1};
    static constexpr Color kTextColor{1, 1, 1, 1};

    // Builds it in the active scene; answers the UI root.
    static GameObject* Build();
};

}  // namespace engine
