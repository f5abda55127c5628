/*
 * Keeps the list of enabled renderers that camera passes walk, and each renderer's materials.
 * OnEnable and OnDisable add and remove the renderer, with slot_ remembering its place in the
 * list. Materials stay shared until GetMaterial or GetMaterials swaps in a copy, which owned_
 * records.
 */
#include "platform/render/RendererComponent.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/Renderer.h"

namespace engine {

namespace {
std::vector<RendererComponent*>& live() {
    static std::vector<RendererComponent*> all;
    return all;
}
}  // namespace

// Takes the renderer off the live list if it is still on it, so no dangling pointer stays behind.
RendererComponent::~RendererComponent() { OnDisable(); }

void RendererComponent::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) materials_.resize(1), owned_.resize(1);
    materials_[0] = std::move(material);
    owned_[0] = false;
}

void RendererComponent::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    // owned_ must stay as long as materials_. A newly assigned material counts as shared, so the
    // next GetMaterial copies it.
    owned_.assign(materials_.size(), false);
}

std::shared_ptr<Material> RendererComponent::GetMaterial() {
    if (materials_.empty()) return nullptr;
    // Copies at most once per assignment: later calls return the same copy, and a null entry stays
    // null.
    if (!owned_[0] && materials_[0]) {
        materials_[0] = Material::Copy(materials_[0]);
        owned_[0] = true;
    }
    return materials_[0];
}

std::vector<std::shared_ptr<Material>> RendererComponent::GetMaterials() {
    for (size_t i = 0; i < materials_.size(); ++i) {
        if (owned_[i] || !materials_[i]) continue;
        materials_[i] = Material::Copy(materials_[i]);
        owned_[i] = true;
    }
    return materials_;
}

Matrix4x4 RendererComponent::LocalToWorld() const { return transform()->LocalToWorldMatrix(); }

Bounds RendererComponent::WorldBounds() const {
    const Mesh* mesh = DrawMesh();
    if (!mesh) return Bounds(transform()->Position(), Vector3::zero());
    return Frustum::TransformBounds(mesh->LocalBounds(), LocalToWorld());
}

bool RendererComponent::IsVisible() const {
    // Frame 0 means never marked, which keeps this false before the first frame, when
    // FrameNumber() is 0 too.
    return visibleFrame_ != 0 && visibleFrame_ == Renderer::Current().FrameNumber();
}

bool RendererComponent::IsVisibleTo(const Camera& camera) const {
    if (!IsActiveAndEnabled() || !DrawMesh() || !camera.DrawsLayer(gameObject()->Layer())) return false;
    return Frustum(camera.ProjectionMatrix() * camera.WorldToCameraMatrix()).Intersects(WorldBounds());
}

const std::vector<RendererComponent*>& RendererComponent::All() { return live(); }

void RendererComponent::Awake() { Renderer::EnsureHooked(); }

void RendererComponent::OnEnable() {
    if (slot_ >= 0) return;
    slot_ = static_cast<int>(live().size());
    live().push_back(this);
}

// Fills the gap with the last entry instead of shifting the rest: removing slot 0 of three moves
// slot 2 to 0. The order of All() can therefore change. For the last entry the move is onto
// itself, so slot_ is cleared only afterwards.
void RendererComponent::OnDisable() {
    if (slot_ < 0) return;
    auto& all = live();
    all[slot_] = all.back();
    all[slot_]->slot_ = slot_;
    all.pop_back();
    slot_ = -1;
}

}  // namespace engine
