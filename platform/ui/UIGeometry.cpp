/*
 * Turns every shape into plain triangles of three full vertices each, with no indices, so a quad
 * appends six vertices and repeats its first and third corner.
 */
#include "platform/ui/UIGeometry.h"

namespace engine {

void UIGeometry::AddQuad(const Vector2 c[4], const Vector2 uv[4], const Color& color) {
    vertices_.insert(vertices_.end(), {UiVertex{c[0], uv[0], color}, UiVertex{c[1], uv[1], color},
                                       UiVertex{c[2], uv[2], color}, UiVertex{c[0], uv[0], color},
                                       UiVertex{c[2], uv[2], color}, UiVertex{c[3], uv[3], color}});
}

// A rectangle at (2, 3), 10 wide and 4 high, becomes the corners (2, 3), (2, 7), (12, 7), (12, 3).
void UIGeometry::AddQuad(const Rect& p, const Rect& uv, const Color& color) {
    const Vector2 corners[4] = {{p.x, p.y}, {p.x, p.yMax()}, {p.xMax(), p.yMax()}, {p.xMax(), p.y}};
    const Vector2 uvs[4] = {{uv.x, uv.y}, {uv.x, uv.yMax()}, {uv.xMax(), uv.yMax()}, {uv.xMax(), uv.y}};
    AddQuad(corners, uvs, color);
}

void UIGeometry::AddTriangle(Vector2 a, Vector2 b, Vector2 c, Vector2 ua, Vector2 ub, Vector2 uc, const Color& color) {
    vertices_.insert(vertices_.end(), {UiVertex{a, ua, color}, UiVertex{b, ub, color}, UiVertex{c, uc, color}});
}

}  // namespace engine
