#include "platform/render/NullRenderer.h"

namespace engine {

void NullRenderer::DrawCameraPass(const CameraPass& pass) {
    // A discarded target counts as drawn again, as it would on a GPU.
    if (pass.target) pass.target->MarkRendered();
}

}  // namespace engine
