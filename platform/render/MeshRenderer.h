#pragma once
// Draws a mesh at its object's pose with one material per sub-mesh.
#include <memory>

#include "platform/render/RendererComponent.h"

namespace engine {

class MeshRenderer : public RendererComponent {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material);

    const std::shared_ptr<Mesh>& GetMesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
    const Mesh* DrawMesh() const override { return mesh_.get(); }

private:
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace engine
