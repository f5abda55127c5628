/*
 * Checks the geometry the mesh builders produce: winding, normals, size, the split into
 * sub-meshes, and how bad input is handled. One helper walks the triangles of a closed convex mesh
 * and compares each with a point inside it, so it serves primitives and hulls alike.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Log.h"
#include "platform/render/Mesh.h"

using namespace engine;

namespace {

// Every triangle of a closed convex mesh around `centre` must face away from it (clockwise seen from outside).
void expectOutwardFacing(const Mesh& mesh, Vector3 centre, const char* what) {
    const auto& v = mesh.Vertices();
    const auto& idx = mesh.Indices();
    ASSERT_FALSE(idx.empty()) << what;
    for (size_t i = 0; i < idx.size(); i += 3) {
        Vector3 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
        // With this vertex order the cross product points to the side the triangle faces, so a
        // positive dot product with the direction from the centre means it faces outward.
        Vector3 n = Vector3::Cross(b - a, c - a);
        Vector3 mid = (a + b + c) / 3.0f;
        ASSERT_GT(Vector3::Dot(n, mid - centre), 0) << what << " triangle " << i / 3;
        // Normals point outward too, for lighting.
        for (size_t k = i; k < i + 3; ++k)
            ASSERT_GT(Vector3::Dot(v[idx[k]].normal, v[idx[k]].position - centre), 0) << what << " normal " << k;
    }
}

}  // namespace

TEST(MeshTest, PrimitivesAreClosedFacingOutwardAndSized) {
    struct Case {
        const char* what;
        std::shared_ptr<Mesh> mesh;
        Vector3 size;
        // A point strictly inside the mesh, which the outward check needs. For the convex case the
        // origin will not do, so it is the mean of the four corners: y = (-1 - 1 + 1 + 0) / 4 =
        // -0.25.
        Vector3 inside;
    } cases[] = {
        {"box", Mesh::Box({2, 1, 0.5f}), {2, 1, 0.5f}, {}},
        {"coin", Mesh::Cylinder(0.5f, 0.1f, 24), {1, 0.1f, 1}, {}},
        {"triangular prism", Mesh::Cylinder(1, 1, 3), {1.5f, 1, 2 * std::sin(Mathf::PI / 3)}, {}},
        {"sphere", Mesh::Sphere(1, 16, 8), {2, 2, 2}, {}},
        {"convex", Mesh::Convex({{-1, -1, -1}, {1, -1, -1}, {0, 1, -1}, {0, 0, 1}}), {2, 2, 2}, {0, -0.25f, -0.5f}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.mesh) << c.what;
        expectOutwardFacing(*c.mesh, c.inside, c.what);
        Vector3 size = c.mesh->LocalBounds().size();
        EXPECT_NEAR(size.x, c.size.x, 1e-4f) << c.what;
        EXPECT_NEAR(size.y, c.size.y, 1e-4f) << c.what;
        EXPECT_NEAR(size.z, c.size.z, 1e-4f) << c.what;
    }
}

TEST(MeshTest, CoinSidesAndSubMeshes) {
    for (int sides : {3, 12, 40}) {
        auto coin = Mesh::Cylinder(0.5f, 0.1f, sides);
        ASSERT_EQ(coin->SubMeshes().size(), 2u);
        EXPECT_EQ(coin->SubMeshes()[0].indexCount, static_cast<uint32_t>(sides * 6));   // rim quads
        EXPECT_EQ(coin->SubMeshes()[1].indexCount, static_cast<uint32_t>(sides * 2 * 3));  // two fans
        // The second range ends exactly at the last index, so the two sub-meshes leave nothing
        // over. With 12 sides that is 72 + 72 = 144.
        EXPECT_EQ(coin->SubMeshes()[1].firstIndex + coin->SubMeshes()[1].indexCount, coin->Indices().size());
    }
    // Three sides with two triangles each: 3 * 6 = 18 rim indices.
    EXPECT_EQ(Mesh::Cylinder(1, 1, 1)->SubMeshes()[0].indexCount, 18u);  // fewer than three sides make three
}

TEST(MeshTest, ConvexHullDropsInnerPointsAndRefusesFlatSets) {
    std::vector<Vector3> cube;
    // The three low bits of i choose the signs of x, y and z, so 0 to 7 gives all eight corners.
    // For i = 5 that is {1, -1, 1}.
    for (int i = 0; i < 8; ++i) cube.push_back({i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f});
    cube.push_back({0, 0, 0});
    cube.push_back({0.5f, -0.2f, 0.1f});
    cube.push_back({1, 1, 1});  // a duplicate corner
    auto hull = Mesh::Convex(cube);
    ASSERT_TRUE(hull);
    // Six faces of two triangles each; the inner points and the repeated corner add none.
    EXPECT_EQ(hull->TriangleCount(), 12u);
    // The largest coordinate is 1 in size only on the cube's surface, so an inner point left in
    // the hull would show here.
    for (const auto& v : hull->Vertices()) EXPECT_NEAR(std::max({std::fabs(v.position.x), std::fabs(v.position.y), std::fabs(v.position.z)}), 1, 1e-5f);
    expectOutwardFacing(*hull, {0, 0, 0}, "cube hull");

    Log::Capture log;
    EXPECT_FALSE(Mesh::Convex({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0.5f, 0.5f, 0}}));  // flat
    EXPECT_FALSE(Mesh::Convex({{0, 0, 0}, {1, 1, 1}}));
    EXPECT_FALSE(Mesh::Convex({}));
    // One line for each refused set: flat, too few points, and empty.
    EXPECT_EQ(log.Lines().size(), 3u);
}

TEST(MeshTest, SetGeometryDropsTrianglesPastTheVertices) {
    Mesh mesh("custom");
    std::vector<MeshVertex> v(3);
    v[1].position = {1, 0, 0};
    v[2].position = {0, 2, 0};
    Log::Capture log;
    unsigned version = mesh.Version();
    // The second triangle names vertex 7 of only three, so it is dropped whole and the first one
    // stays.
    mesh.SetGeometry(v, {0, 1, 2, 0, 1, 7});
    EXPECT_EQ(mesh.Indices(), (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_TRUE(log.Contains("custom"));
    EXPECT_GT(mesh.Version(), version);
    EXPECT_EQ(mesh.LocalBounds().size(), (Vector3{1, 2, 0}));
    ASSERT_EQ(mesh.SubMeshes().size(), 1u);
    EXPECT_EQ(mesh.SubMeshes()[0].indexCount, 3u);
}
