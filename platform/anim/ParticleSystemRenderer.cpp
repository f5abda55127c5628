/*
 * Turns each live particle into a camera-facing square and hands all of them to one mesh, rebuilt
 * every LateUpdate. Vertices are in world space, which is why LocalToWorld is the identity.
 */
#include "platform/anim/ParticleSystemRenderer.h"

#include "platform/anim/ParticleSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/TexturePainter.h"

namespace engine {

void ParticleSystemRenderer::Awake() {
    RendererComponent::Awake();
    if (!SharedMaterial()) {
        auto glow = std::make_shared<Material>("Unlit/Additive");
        glow->SetMainTexture(TexturePainter::Glow());
        SetSharedMaterial(glow);
    }
}

void ParticleSystemRenderer::Rebuild() {
    const ParticleSystem* ps = GetComponent<ParticleSystem>();
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    if (ps && !ps->Particles().empty()) {
        // Without a main camera the squares lie in the world's XY plane. With one they share its
        // axes, so they are parallel to its view plane and not turned towards its position.
        Vector3 right = Vector3::right(), up = Vector3::up(), forward = Vector3::forward();
        if (const Camera* cam = Camera::Main()) {
            right = cam->transform()->Right();
            up = cam->transform()->Up();
            forward = cam->transform()->Forward();
        }
        const Vector3 normal = -forward;
        vertices.reserve(ps->Particles().size() * 4);
        indices.reserve(ps->Particles().size() * 6);
        for (const auto& p : ps->Particles()) {
            const Vector3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
            // Corners are numbered from the particle's first vertex: the second particle has base
            // 4 and gets the triangles 4, 6, 5 and 4, 7, 6.
            const auto base = static_cast<uint32_t>(vertices.size());
            vertices.push_back({p.position - r - u, normal, {0, 0}});
            vertices.push_back({p.position + r - u, normal, {1, 0}});
            vertices.push_back({p.position + r + u, normal, {1, 1}});
            vertices.push_back({p.position - r + u, normal, {0, 1}});
            // Clockwise as the camera sees them (front faces of the left-handed world).
            indices.insert(indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
        }
    }
    // Also reached with empty lists, which removes the last frame's squares once the particles are
    // gone.
    mesh_->SetGeometry(std::move(vertices), std::move(indices));
}

}  // namespace engine
