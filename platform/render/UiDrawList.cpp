/*
 * Gathers the UI's triangles into batches in the order they are added. A new quad is compared with
 * the last batch only: joining an earlier one would save a draw call but change what is painted
 * over what.
 */
#include "platform/render/UiDrawList.h"

#include "platform/render/Renderer.h"

namespace engine {

UiDrawList& UiDrawList::Current() {
    static UiDrawList list;
    return list;
}

void UiDrawList::AddQuad(const std::shared_ptr<Texture>& texture, const Vector2 corners[4], const Rect& uv,
                         const Color& color, const Rect& clip) {
    // Consecutive quads with the same texture and clip share a batch (one draw call).
    if (this == &Current()) Renderer::EnsureHooked();  // someone must draw and clear it
    bool same = !batches_.empty() && batches_.back().texture == texture && batches_.back().clip == clip;
    if (!same) batches_.push_back(UiBatch{texture, clip, {}});
    auto& v = batches_.back().vertices;
    UiVertex bl{corners[0], {uv.x, uv.y}, color};
    UiVertex tl{corners[1], {uv.x, uv.yMax()}, color};
    UiVertex tr{corners[2], {uv.xMax(), uv.yMax()}, color};
    UiVertex br{corners[3], {uv.xMax(), uv.y}, color};
    // The triangles bl-tl-tr and bl-tr-br share a diagonal, which makes six vertices a quad.
    v.insert(v.end(), {bl, tl, tr, bl, tr, br});
}

void UiDrawList::AddBatch(UiBatch batch) {
    if (this == &Current()) Renderer::EnsureHooked();
    batches_.push_back(std::move(batch));
}

// Counts by vertices, so triangles from AddBatch count too: 9 there and 6 from AddQuad give 15 / 6
// = 2.
size_t UiDrawList::QuadCount() const {
    size_t vertices = 0;
    for (const auto& b : batches_) vertices += b.vertices.size();
    return vertices / 6;
}

}  // namespace engine
