#pragma once
// Draws the particles of the ParticleSystem on the same object as quads facing the main camera
// (world space), with one material (additive, unlit, white unless content sets another). Sizes
// follow the particles; the material's colour tints them all.
#include <memory>

#include "platform/render/RendererComponent.h"

namespace engine {

class ParticleSystemRenderer : public RendererComponent {
public:
    // Null while there is nothing to draw.
    const Mesh* DrawMesh() const override { return mesh_ && !mesh_->Indices().empty() ? mesh_.get() : nullptr; }
    Matrix4x4 LocalToWorld() const override { return Matrix4x4::Identity(); }
    // Builds the quads now from the particles as they are (the renderer does it after LateUpdate).
    void Rebuild();

protected:
    void Awake() override;
    void LateUpdate() override { Rebuild(); }

private:
    std::shared_ptr<Mesh> mesh_ = std::make_shared<Mesh>("Particles");
};

}  // namespace engine
