/*
 * Builds triangle meshes for basic shapes and convex hulls. Each shape function fills a Builder,
 * which collects vertices and turns triangles to face outward, then hands the lists to
 * SetGeometry. That is the one place where a mesh's data changes: it drops bad triangles, clamps
 * sub-mesh ranges, recomputes the bounds and raises the version. GPU names are only released here,
 * through a hook called on destruction.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <set>
#include <utility>

#include "platform/core/Log.h"

namespace engine {

namespace {

// Collects triangles, turning each so that it faces along `outward`.
struct Builder {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;

    uint32_t vertex(Vector3 p, Vector3 n, Vector2 uv) {
        vertices.push_back({p, n, uv});
        return static_cast<uint32_t>(vertices.size() - 1);
    }
    // Callers may pass corners in either order: if the cross product points against outward, b and
    // c are swapped. Outward needs only a rough direction, since just the sign of the dot product
    // counts; at exactly zero the given order stays.
    void triangle(uint32_t a, uint32_t b, uint32_t c, Vector3 outward) {
        Vector3 pa = vertices[a].position, pb = vertices[b].position, pc = vertices[c].position;
        if (Vector3::Dot(Vector3::Cross(pb - pa, pc - pa), outward) < 0) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }
    // Corners in order around the quad.
    void quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d, Vector3 outward) {
        // Both triangles share the a-c diagonal, and each is turned on its own.
        triangle(a, b, c, outward);
        triangle(a, c, d, outward);
    }
    // The index count so far, used as the boundary between sub-meshes.
    uint32_t mark() const { return static_cast<uint32_t>(indices.size()); }
};

}  // namespace

Mesh::Mesh(std::string name) : name_(std::move(name)) {}

// A mesh that was never uploaded has vertex array 0 and skips the hook. The hook runs before the
// members are destroyed, so it can still read them.
Mesh::~Mesh() {
    if (gpuVertexArray && onReleaseGpu) onReleaseGpu(*this);
}

void Mesh::SetGeometry(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices, std::vector<SubMesh> subMeshes) {
    // Indices past the vertex list would read outside the GPU buffer: drop such triangles.
    std::vector<uint32_t> valid;
    valid.reserve(indices.size());
    size_t dropped = 0;
    // One or two leftover indices at the end are cut off without counting as dropped.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (indices[i] < vertices.size() && indices[i + 1] < vertices.size() && indices[i + 2] < vertices.size())
            valid.insert(valid.end(), {indices[i], indices[i + 1], indices[i + 2]});
        else
            ++dropped;
    }
    if (dropped) Log::Error("mesh " + name_ + ": " + std::to_string(dropped) + " triangles point past its vertices");
    vertices_ = std::move(vertices);
    indices_ = std::move(valid);
    // Dropping triangles shifts the later indices, so the caller's ranges no longer fit and one
    // range over everything replaces them.
    if (subMeshes.empty() || dropped) subMeshes = {SubMesh{0, static_cast<uint32_t>(indices_.size())}};
    for (auto& s : subMeshes) {
        // The start is clamped first so that the subtraction below can't wrap around. With 36
        // indices, a range of {30, 12} becomes {30, 6} and {40, 6} becomes {36, 0}.
        s.firstIndex = std::min<uint32_t>(s.firstIndex, static_cast<uint32_t>(indices_.size()));
        s.indexCount = std::min<uint32_t>(s.indexCount, static_cast<uint32_t>(indices_.size()) - s.firstIndex);
    }
    subMeshes_ = std::move(subMeshes);
    // A mesh without vertices keeps these default bounds instead of those of its former geometry.
    bounds_ = Bounds{};
    if (!vertices_.empty()) {
        Vector3 lo = vertices_[0].position, hi = lo;
        for (const auto& v : vertices_) {
            lo = Vector3::Min(lo, v.position);
            hi = Vector3::Max(hi, v.position);
        }
        bounds_ = Bounds((lo + hi) * 0.5f, hi - lo);
    }
    // Version 0 belongs to a mesh whose geometry was never set; comparing with gpuVersion can
    // reveal an outdated upload.
    ++version_;
}

// Each face gets four vertices of its own, because corners shared between faces would need three
// different normals: 24 vertices and 36 indices in total.
std::shared_ptr<Mesh> Mesh::Box(Vector3 size) {
    Builder b;
    Vector3 h = size * 0.5f;
    const Vector3 axes[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {1.0f, -1.0f}) {
            Vector3 n = axes[axis] * sign;
            Vector3 u = axes[(axis + 1) % 3], v = axes[(axis + 2) % 3];
            // The face centre, with hu and hv as half edges. For size (2, 4, 6) and the +x face, c
            // is (1, 0, 0), hu is (0, 2, 0) and hv is (0, 0, 3).
            Vector3 c = Vector3::Scale(n, h);
            Vector3 hu = Vector3::Scale(u, h), hv = Vector3::Scale(v, h);
            uint32_t p0 = b.vertex(c - hu - hv, n, {0, 0});
            uint32_t p1 = b.vertex(c + hu - hv, n, {1, 0});
            uint32_t p2 = b.vertex(c + hu + hv, n, {1, 1});
            uint32_t p3 = b.vertex(c - hu + hv, n, {0, 1});
            b.quad(p0, p1, p2, p3, n);
        }
    }
    auto mesh = std::make_shared<Mesh>("Box");
    mesh->SetGeometry(std::move(b.vertices), std::move(b.indices));
    return mesh;
}

// Fewer than three sides would enclose no volume, so the count is raised to 3.
std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int sides) {
    sides = std::max(sides, 3);
    Builder b;
    float hy = height * 0.5f;
    // Unit direction in the xz plane, serving both as the rim normal and, times the radius, as the
    // position.
    auto ring = [&](int i) {
        float a = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(sides);
        return Vector3{std::cos(a), 0, std::sin(a)};
    };
    for (int i = 0; i < sides; ++i) {
        Vector3 n0 = ring(i), n1 = ring(i + 1);
        float u0 = static_cast<float>(i) / sides, u1 = static_cast<float>(i + 1) / sides;
        // Neighbouring sides repeat their shared positions with equal normals, so the rim shades
        // smoothly while u can run up to 1 at the seam.
        uint32_t a = b.vertex(n0 * radius + Vector3{0, -hy, 0}, n0, {u0, 0});
        uint32_t c = b.vertex(n1 * radius + Vector3{0, -hy, 0}, n1, {u1, 0});
        uint32_t d = b.vertex(n1 * radius + Vector3{0, hy, 0}, n1, {u1, 1});
        uint32_t e = b.vertex(n0 * radius + Vector3{0, hy, 0}, n0, {u0, 1});
        b.quad(a, c, d, e, (n0 + n1) * 0.5f);
    }
    // The rim must be complete before this mark, as sub-mesh 0 ends here. With 24 sides the rim
    // takes 144 indices and the two caps the next 144.
    uint32_t rimEnd = b.mark();
    for (float sign : {1.0f, -1.0f}) {
        Vector3 n{0, sign, 0};
        uint32_t centre = b.vertex({0, hy * sign, 0}, n, {0.5f, 0.5f});
        for (int i = 0; i < sides; ++i) {
            Vector3 r0 = ring(i), r1 = ring(i + 1);
            // n * hy puts the point on the top or bottom cap by its sign. The uvs inscribe the
            // disc in the unit square: direction (1, 0, 0) maps to (1, 0.5).
            uint32_t p0 = b.vertex(r0 * radius + n * hy, n, {0.5f + 0.5f * r0.x, 0.5f + 0.5f * r0.z});
            uint32_t p1 = b.vertex(r1 * radius + n * hy, n, {0.5f + 0.5f * r1.x, 0.5f + 0.5f * r1.z});
            b.triangle(centre, p0, p1, n);
        }
    }
    uint32_t total = b.mark();
    auto mesh = std::make_shared<Mesh>("Cylinder");
    mesh->SetGeometry(std::move(b.vertices), std::move(b.indices), {{0, rimEnd}, {rimEnd, total - rimEnd}});
    return mesh;
}

// Lays out a grid of rings + 1 rows by segments + 1 columns. The last column repeats the first
// position with u = 1, so the texture doesn't run backwards across the seam. The defaults give 17
// * 25 = 425 vertices and 720 triangles.
std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    Builder b;
    for (int r = 0; r <= rings; ++r) {
        float polar = Mathf::PI * static_cast<float>(r) / rings;
        for (int s = 0; s <= segments; ++s) {
            float azimuth = 2.0f * Mathf::PI * static_cast<float>(s) / segments;
            Vector3 n{std::sin(polar) * std::cos(azimuth), std::cos(polar), std::sin(polar) * std::sin(azimuth)};
            b.vertex(n * radius, n, {static_cast<float>(s) / segments, 1.0f - static_cast<float>(r) / rings});
        }
    }
    auto at = [&](int r, int s) { return static_cast<uint32_t>(r * (segments + 1) + s); };
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            uint32_t a = at(r, s), c = at(r, s + 1), d = at(r + 1, s + 1), e = at(r + 1, s);
            // The sum needs no normalizing, since only its direction is used.
            Vector3 outward = (b.vertices[a].normal + b.vertices[c].normal + b.vertices[d].normal + b.vertices[e].normal);
            // In row 0, a and c both lie on the top pole, so only a, d, e has area; in the last
            // row d and e meet at the bottom pole, leaving a, c, d.
            if (r > 0) b.triangle(a, c, d, outward);          // the pole rows would give slivers
            if (r < rings - 1) b.triangle(a, d, e, outward);
        }
    }
    auto mesh = std::make_shared<Mesh>("Sphere");
    mesh->SetGeometry(std::move(b.vertices), std::move(b.indices));
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Quad(float width, float height) {
    Builder b;
    Vector3 n = Vector3::back();
    float hw = width * 0.5f, hh = height * 0.5f;
    // The corners run counter to the required winding for -z, so the builder swaps them and the
    // indices become 0, 2, 1, 0, 3, 2.
    uint32_t p0 = b.vertex({-hw, -hh, 0}, n, {0, 0});
    uint32_t p1 = b.vertex({hw, -hh, 0}, n, {1, 0});
    uint32_t p2 = b.vertex({hw, hh, 0}, n, {1, 1});
    uint32_t p3 = b.vertex({-hw, hh, 0}, n, {0, 1});
    b.quad(p0, p1, p2, p3, n);
    auto mesh = std::make_shared<Mesh>("Quad");
    mesh->SetGeometry(std::move(b.vertices), std::move(b.indices));
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Convex(const std::vector<Vector3>& input) {
    // Incremental hull: start from a tetrahedron, add each point outside, replacing the faces it sees.
    std::vector<Vector3> pts;
    Vector3 lo, hi;
    for (const auto& p : input) {
        if (pts.empty()) lo = hi = p;
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
        pts.push_back(p);
    }
    // The tolerance scales with the bounding box diagonal: a diagonal of 10 gives about 1e-4. The
    // floor keeps it above zero when the points coincide.
    float eps = std::max((hi - lo).Magnitude(), 1e-3f) * 1e-5f;
    auto fail = [] {
        Log::Error("convex mesh: the points span no volume");
        return std::shared_ptr<Mesh>();
    };
    if (pts.size() < 4) return fail();
    // Starting from -1 lets a distance of 0 win, so there is a valid index even if all points
    // coincide; ties keep the earliest point.
    auto farthest = [&](auto distance) {
        size_t best = 0;
        float bestD = -1;
        for (size_t i = 0; i < pts.size(); ++i)
            if (float d = distance(pts[i]); d > bestD) bestD = d, best = i;
        return std::make_pair(best, bestD);
    };
    size_t i0 = 0;
    auto [i1, d1] = farthest([&](Vector3 p) { return (p - pts[i0]).Magnitude(); });
    Vector3 line = (pts[i1] - pts[i0]).Normalized();
    auto [i2, d2] = farthest([&](Vector3 p) { return Vector3::Cross(p - pts[i0], line).Magnitude(); });
    Vector3 planeN = Vector3::Cross(pts[i1] - pts[i0], pts[i2] - pts[i0]).Normalized();
    auto [i3, d3] = farthest([&](Vector3 p) { return std::fabs(Vector3::Dot(p - pts[i0], planeN)); });
    // A tiny d1 means coincident points, d2 points on one line and d3 points in one plane; none of
    // these gives a starting tetrahedron.
    if (d1 <= eps || d2 <= eps || d3 <= eps) return fail();
    // The hull only grows from the tetrahedron, so its centroid stays inside and can orient every
    // later face.
    Vector3 inside = (pts[i0] + pts[i1] + pts[i2] + pts[i3]) * 0.25f;

    struct Face {
        size_t a, b, c;
        Vector3 n;
        float d;
        bool alive = true;
    };
    std::vector<Face> faces;
    // Flips a face whose normal points at the inside point. Swapping b and c along with negating n
    // keeps winding and normal in agreement, which the edge matching below depends on. d is the
    // plane offset, so Dot(n, q) - d is the signed distance of q, positive outside.
    auto addFace = [&](size_t a, size_t b, size_t c) {
        Vector3 n = Vector3::Cross(pts[b] - pts[a], pts[c] - pts[a]).Normalized();
        if (Vector3::Dot(n, inside - pts[a]) > 0) std::swap(b, c), n = -n;
        faces.push_back({a, b, c, n, Vector3::Dot(n, pts[a])});
    };
    addFace(i0, i1, i2);
    addFace(i0, i1, i3);
    addFace(i0, i2, i3);
    addFace(i1, i2, i3);
    for (size_t p = 0; p < pts.size(); ++p) {
        if (p == i0 || p == i1 || p == i2 || p == i3) continue;
        std::set<std::pair<size_t, size_t>> edges;
        bool outside = false;
        for (auto& f : faces) {
            // Points within eps of a face count as lying on it, which keeps rounding noise from
            // adding sliver faces.
            if (!f.alive || Vector3::Dot(f.n, pts[p]) - f.d <= eps) continue;
            f.alive = false;
            outside = true;
            edges.insert({f.a, f.b});
            edges.insert({f.b, f.c});
            edges.insert({f.c, f.a});
        }
        if (!outside) continue;
        // An edge between two removed faces was inserted in both directions and is skipped.
        // Removing (1, 2, 3) and (1, 3, 4) cancels 3-1 against 1-3, and the edges 1-2, 2-3, 3-4
        // and 4-1 each get a face to p. This must follow the loop above, as addFace grows the
        // vector being iterated there.
        for (auto [a, b] : edges)
            if (!edges.count({b, a})) addFace(a, b, p);  // the horizon
    }

    Builder b;
    for (const auto& f : faces) {
        if (!f.alive) continue;
        // Planar uvs across the face's dominant plane.
        auto uvOf = [&](Vector3 q) {
            Vector3 an{std::fabs(f.n.x), std::fabs(f.n.y), std::fabs(f.n.z)};
            Vector3 s = hi - lo;
            // Position within the input's bounding box as 0..1 per axis; an axis without extent
            // gives 0 rather than a division by zero.
            Vector3 r{s.x > 0 ? (q.x - lo.x) / s.x : 0, s.y > 0 ? (q.y - lo.y) / s.y : 0, s.z > 0 ? (q.z - lo.z) / s.z : 0};
            // Drops the axis the normal leans to most, which stretches the texture least. A normal
            // of (0, 1, 0) uses x and z; ties prefer x, then y.
            if (an.x >= an.y && an.x >= an.z) return Vector2{r.z, r.y};
            if (an.y >= an.z) return Vector2{r.x, r.z};
            return Vector2{r.x, r.y};
        };
        // Vertices are not shared between faces, so each keeps its face's flat normal.
        uint32_t a = b.vertex(pts[f.a], f.n, uvOf(pts[f.a]));
        uint32_t c = b.vertex(pts[f.b], f.n, uvOf(pts[f.b]));
        uint32_t d = b.vertex(pts[f.c], f.n, uvOf(pts[f.c]));
        b.triangle(a, c, d, f.n);
    }
    auto mesh = std::make_shared<Mesh>("Convex");
    mesh->SetGeometry(std::move(b.vertices), std::move(b.indices));
    return mesh;
}

}  // namespace engine
