#pragma once
// The renderer of headless runs and tests: all the bookkeeping, no drawing.
#include "platform/render/Renderer.h"

namespace engine {

class NullRenderer : public Renderer {
public:
    std::string Name() const override { return "Null"; }
    std::string DeviceName() const override { return "Null Device"; }

protected:
    void DrawCameraPass(const CameraPass& pass) override;
    void DrawUiPass(const UiDrawList& list, int width, int height) override {}
};

}  // namespace engine
