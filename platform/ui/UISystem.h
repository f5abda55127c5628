#pragma once
// Puts the toolkit into the frame: touch routing early in the frame, then the UI pass in the render
// phase, ahead of the renderer's draw. Installed by the first live UI component and again after an
// engine reset.
namespace engine {

class UISystem {
public:
    // Render-phase order of the UI pass; the renderer draws at a higher order.
    static constexpr int kPassOrder = -100;
    static void EnsureInstalled();
    static bool Installed();
};

}  // namespace engine
