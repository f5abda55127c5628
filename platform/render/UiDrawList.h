#pragma once
// What the UI pass hands the renderer each frame: triangles in screen pixels (origin bottom left),
// in draw order, each batch with one texture and an optional clip rectangle. The renderer draws
// Current() in FramePhase::Render (at Renderer::kHookOrder) and clears it; fill it before that.
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace engine {

struct UiVertex {
    Vector2 position;  // screen pixels, origin bottom left
    Vector2 uv;
    Color color;
};

struct UiBatch {
    std::shared_ptr<Texture> texture;  // nullptr draws with white
    Rect clip;                         // screen pixels; width <= 0 means no clipping
    std::vector<UiVertex> vertices;    // triangles, three vertices each
};

class UiDrawList {
public:
    static UiDrawList& Current();
    // Appends a textured quad (corners in order bottom-left, top-left, top-right, bottom-right).
    void AddQuad(const std::shared_ptr<Texture>& texture, const Vector2 corners[4], const Rect& uv, const Color& color,
                 const Rect& clip);
    void AddBatch(UiBatch batch);
    const std::vector<UiBatch>& Batches() const { return batches_; }
    size_t QuadCount() const;
    void Clear() { batches_.clear(); }

private:
    std::vector<UiBatch> batches_;
};

}  // namespace engine
