#pragma once
// Sets the render queue of its renderer (a particle system's renderer when there is one): on the
// shared material, or on a copy of its own.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/render/Material.h"

namespace engine {
class RendererComponent;
}

class SetRenderQueue : public engine::Behaviour {
public:
    int renderQueue = 3000;
    bool useSharedMaterial = false;

    void Set(bool sharedMaterial, int renderQueueValue);
    void Set(bool sharedMaterial) { Set(sharedMaterial, renderQueue); }
    const std::shared_ptr<engine::Material>& OwnMaterial() const { return material; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::RendererComponent* Renderer() const;
    std::shared_ptr<engine::Material> material;
};
