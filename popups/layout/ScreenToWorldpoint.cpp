/*
 * Supplies the readout with the converted x and y, leaving out the depth; without a camera no line
 * appears.
 */
#include "popups/layout/ScreenToWorldpoint.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

std::optional<engine::Vector2> ScreenToWorldpoint::Point() {
    const engine::Camera* camera = cameraCached.Get();
    if (!camera) return std::nullopt;
    const engine::Vector3 p = camera->ScreenToWorldPoint(transform()->Position());
    return engine::Vector2{p.x, p.y};
}
