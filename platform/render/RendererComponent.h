#pragma once
// What a 3D renderer on an object shares: its materials (shared, or its own copies), the mesh and
// pose it draws, and whether a camera sees it. MeshRenderer is one; particle renderers are another.
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace engine {

class Camera;

class RendererComponent : public Behaviour {
public:
    ~RendererComponent() override;

    // The material as assigned (maybe shared with other renderers).
    std::shared_ptr<Material> SharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // This renderer's own copy of its first material, made on first use, so changes stay local.
    std::shared_ptr<Material> GetMaterial();
    // Own copies of every material.
    std::vector<std::shared_ptr<Material>> GetMaterials();

    // What is drawn: a mesh in local space and the matrix that places it.
    virtual const Mesh* DrawMesh() const = 0;
    virtual Matrix4x4 LocalToWorld() const;
    // The drawn mesh's box in world space (empty at the object's position without a mesh).
    Bounds WorldBounds() const;

    // Whether it darkens what lies under it (a shadow map, or a blob on the lower quality levels).
    bool CastShadows() const { return castShadows_; }
    void SetCastShadows(bool cast) { castShadows_ = cast; }

    // Seen by some camera in the last rendered frame.
    bool IsVisible() const;
    // Inside the camera's frustum now (and on a layer it draws).
    bool IsVisibleTo(const Camera& camera) const;

    // Every enabled renderer on an active object.
    static const std::vector<RendererComponent*>& All();

    // Internal: the renderer marks what it drew.
    void MarkVisible(unsigned long long frame) { visibleFrame_ = frame; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> owned_;  // materials_[i] is this renderer's copy
    unsigned long long visibleFrame_ = 0;
    bool castShadows_ = true;
    int slot_ = -1;
};

}  // namespace engine
