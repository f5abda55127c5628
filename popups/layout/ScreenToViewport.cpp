/*
 * Supplies the readout with the converted x and y; without a camera there is no point and nothing
 * is drawn.
 */
#include "popups/layout/ScreenToViewport.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

std::optional<engine::Vector2> ScreenToViewport::Point() {
    const engine::Camera* camera = cameraCached.Get();
    if (!camera) return std::nullopt;
    const engine::Vector3 p = camera->ScreenToViewportPoint(transform()->Position());
    return engine::Vector2{p.x, p.y};
}
