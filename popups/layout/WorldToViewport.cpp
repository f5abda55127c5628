/*
 * Turns the object's world position into viewport coordinates for the readout, dropping the depth.
 * The main camera is looked up when none is held, and with no camera there is no point to show.
 */
#include "popups/layout/WorldToViewport.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

std::optional<engine::Vector2> WorldToViewport::Point() {
    if (!cameraCached) cameraCached = engine::Camera::Main();
    const engine::Camera* camera = cameraCached.Get();
    if (!camera) return std::nullopt;
    const engine::Vector3 p = camera->WorldToViewportPoint(transform()->Position());
    return engine::Vector2{p.x, p.y};
}
