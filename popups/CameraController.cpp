/*
 * Signs a camera on with the popup manager for as long as the object lives.
 */
#include "popups/CameraController.h"

#include "platform/engine/GameObject.h"
#include "popups/PopupsManager.h"

void CameraController::Start() {
    // A camera set in the template wins; otherwise the one on this object is used.
    if (!cameraComponent) cameraComponent = GetComponent<engine::Camera>();
    if (auto* manager = PopupsManager::Instance()) manager->RegisterCamera(this);
}

void CameraController::OnDestroy() {
    if (auto* manager = PopupsManager::Instance()) manager->UnRegisterCamera(this);
}

void CameraController::EnableCamera(bool isEnable) {
    if (auto* camera = cameraComponent.Get()) camera->SetEnabled(isEnable);
}
