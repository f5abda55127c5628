#pragma once
// Triangle geometry in local space: boxes, coins (cylinders), spheres, quads and convex hulls.
// Triangles wind clockwise seen from outside (the left-handed world's front faces).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
};

// A range of the index list drawn with one material.
struct SubMesh {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

class Mesh {
public:
    explicit Mesh(std::string name = "Mesh");
    ~Mesh();

    // A box centred on the origin.
    static std::shared_ptr<Mesh> Box(Vector3 size = Vector3::one());
    // A cylinder along y, centred on the origin; a coin is a flat one. Sub-mesh 0 is the rim,
    // sub-mesh 1 the two faces, so a coin can take a second material for its faces.
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1.0f, int sides = 24);
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    // A rectangle in the xy plane facing -z (towards a camera at the default pose).
    static std::shared_ptr<Mesh> Quad(float width = 1.0f, float height = 1.0f);
    // The convex hull of the points, flat shaded; nullptr (with an error line) when they span no volume.
    static std::shared_ptr<Mesh> Convex(const std::vector<Vector3>& points);

    const std::string& Name() const { return name_; }
    const std::vector<MeshVertex>& Vertices() const { return vertices_; }
    const std::vector<uint32_t>& Indices() const { return indices_; }
    const std::vector<SubMesh>& SubMeshes() const { return subMeshes_; }
    // Replaces the geometry; with no sub-meshes given, one covers every index.
    void SetGeometry(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices, std::vector<SubMesh> subMeshes = {});
    const Bounds& LocalBounds() const { return bounds_; }
    size_t TriangleCount() const { return indices_.size() / 3; }
    unsigned Version() const { return version_; }

    // Renderer-owned GPU names (0 until uploaded) and the GL context they belong to.
    mutable unsigned gpuVertexArray = 0, gpuVertexBuffer = 0, gpuIndexBuffer = 0, gpuVersion = 0, gpuContext = 0;
    // Called when a mesh that was uploaded goes away; the GL renderer sets it.
    inline static void (*onReleaseGpu)(const Mesh& mesh) = nullptr;

private:
    std::string name_;
    std::vector<MeshVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<SubMesh> subMeshes_;
    Bounds bounds_;
    unsigned version_ = 0;
};

}  // namespace engine
