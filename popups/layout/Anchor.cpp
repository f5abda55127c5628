/*
 * Places the object once in Start, so it doesn't follow later camera or screen changes; without a
 * main camera it isn't moved.
 */
#include "popups/layout/Anchor.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"

void Anchor::Start() {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    const engine::Vector3 at = camera->ViewportToWorldPoint(viewport);
    transform()->SetPosition({at.x, at.y, transform()->Position().z});
}
