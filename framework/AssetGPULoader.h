#pragma once
// Renders pooled copies once into a small off-screen target, so their meshes and textures reach
// the graphics processor before play needs them.
#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"

class AssetGPULoader : public engine::Behaviour {
public:
    // Set in the scene.
    engine::Ref<engine::Camera> activeCamera;

    // Places the object at a random point in front of the camera and renders it once.
    void PreLoadObject(engine::GameObject* obj);
    const std::shared_ptr<engine::RenderTexture>& RenderTarget() const { return renderTexture; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::shared_ptr<engine::RenderTexture> renderTexture;
};
