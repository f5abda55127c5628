/*
 * Puts an object in the camera's view and renders it once into a small offscreen texture, whose
 * contents are then discarded. Awake must run first, as it creates that texture.
 */
#include "framework/AssetGPULoader.h"

#include "framework/MathUtility.h"
#include "platform/engine/Input.h"
#include "platform/engine/Transform.h"

void AssetGPULoader::Awake() {
    renderTexture = std::make_shared<engine::RenderTexture>(32, 32, 24);
    renderTexture->Create();
    if (auto* camera = activeCamera.Get()) camera->SetTargetTexture(renderTexture);
}

void AssetGPULoader::PreLoadObject(engine::GameObject* obj) {
    engine::Camera* camera = activeCamera.Get();
    if (!obj || !camera) return;
    float x = static_cast<float>(MathUtility::NextDouble() * engine::Screen::Width());
    float y = static_cast<float>(MathUtility::NextDouble() * engine::Screen::Height());
    // A depth of 80% of the far plane keeps the point inside the view: far 100 gives 80. The
    // object's own position is overwritten.
    obj->transform()->SetPosition(camera->ScreenToWorldPoint({x, y, camera->FarClipPlane() / 1.25f}));
    // Every copy goes to the small target, never to the window.
    camera->SetTargetTexture(renderTexture);
    camera->Render();
    engine::RenderTexture::SetActive(renderTexture.get());
    // This also undoes the target set in Awake, hence the assignment before each render.
    camera->SetTargetTexture(nullptr);
    engine::RenderTexture::SetActive(nullptr);
    renderTexture->DiscardContents();
}

void AssetGPULoader::OnDestroy() {
    if (renderTexture) renderTexture->DiscardContents();
}
