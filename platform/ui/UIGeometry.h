#pragma once
// Triangles of one widget in its local units (x right, y up), before they are placed on screen.
#include <vector>

#include "platform/render/UiDrawList.h"

namespace engine {

class UIGeometry {
public:
    // Corners and uvs in the order bottom-left, top-left, top-right, bottom-right.
    void AddQuad(const Vector2 corners[4], const Vector2 uvs[4], const Color& color);
    void AddQuad(const Rect& position, const Rect& uv, const Color& color);
    void AddTriangle(Vector2 a, Vector2 b, Vector2 c, Vector2 ua, Vector2 ub, Vector2 uc, const Color& color);
    void Clear() { vertices_.clear(); }
    bool Empty() const { return vertices_.empty(); }
    const std::vector<UiVertex>& Vertices() const { return vertices_; }
    std::vector<UiVertex>& Vertices() { return vertices_; }

private:
    std::vector<UiVertex> vertices_;
};

}  // namespace engine
