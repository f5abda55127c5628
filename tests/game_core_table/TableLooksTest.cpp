/*
 * Checks the meshes and materials that TableLooks gives to table objects by category and sort.
 * Made builds a renderer with a plain mesh and a new material, has Dress treat it and returns it,
 * so a test can compare what went in with what came out. Sharing is tested by pointer: objects of
 * a kind must hold the very same mesh and material, not equal copies.
 */
#include <gtest/gtest.h>

#include "game_core/catalog/Category.h"
#include "game_core/table/TableLooks.h"
#include "platform/engine/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "support/EngineFixture.h"

using namespace engine;
using Tollgrove::Entity::Category;
using Tollgrove::Enums::Sort;

namespace {

class TableLooksTest : public EngineFixture {
protected:
    // Each call passes a material of its own, so two renderers that share one afterwards can only
    // have got it from Dress.
    MeshRenderer* Made(const std::string& category, Sort sort, std::shared_ptr<Mesh> mesh) {
        GameObject* g = GameObject::Create(category);
        auto* r = g->AddComponent<MeshRenderer>(std::move(mesh), std::make_shared<Material>());
        TableLooks::Dress(*g, category, sort);
        return r;
    }
};

}  // namespace

TEST_F(TableLooksTest, ObjectsOfAKindShareMeshAndMaterialSoTheyDrawTogether) {
    MeshRenderer* a = Made(Category::Coin, Sort::Simple, Mesh::Cylinder(0.35f, 0.1f));
    MeshRenderer* b = Made(Category::Coin, Sort::Simple, Mesh::Cylinder(0.35f, 0.1f));
    MeshRenderer* xp = Made(Category::Coin, Sort::XP, Mesh::Cylinder(0.35f, 0.1f));
    MeshRenderer* mega = Made(Category::Coin, Sort::Mega, Mesh::Cylinder(0.6f, 0.14f));
    EXPECT_EQ(a->GetMesh(), b->GetMesh());
    EXPECT_EQ(a->SharedMaterial(), b->SharedMaterial());
    // An XP coin has the shape of a simple one and differs by material alone; the mega coin is
    // larger and needs another mesh.
    EXPECT_EQ(a->GetMesh(), xp->GetMesh());
    EXPECT_NE(a->SharedMaterial(), xp->SharedMaterial());
    EXPECT_NE(a->GetMesh(), mega->GetMesh());
    // One sub-mesh: the whole pile of a kind is one draw. The face is embossed.
    EXPECT_EQ(a->GetMesh()->SubMeshes().size(), 1u);
    EXPECT_TRUE(a->SharedMaterial()->GetTexture(Material::kBumpMap));
    EXPECT_GT(a->SharedMaterial()->GetFloat(Material::kMetallic), 0.5f);
}

TEST_F(TableLooksTest, DressedObjectsKeepTheSizeTheirTemplateGaveThem) {
    struct Case {
        const char* category;
        Sort sort;
        Vector3 size;
    } cases[] = {
        {Category::Coin, Sort::Silver, {0.7f, 0.1f, 0.7f}},
        {Category::Coin, Sort::Mega, {1.2f, 0.14f, 1.2f}},
        {Category::Gold, Sort::Bar, {0.8f, 0.22f, 0.36f}},
        {Category::SecretBox, Sort::None, {0.6f, 0.6f, 0.6f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.category);
        // Cylinder takes a radius and a height, so a width of 0.7 becomes 0.35. Converting to
        // std::string makes the comparison one of text and not of addresses.
        auto original = c.category == std::string(Category::Coin) ? Mesh::Cylinder(c.size.x / 2, c.size.y) : Mesh::Box(c.size);
        MeshRenderer* r = Made(c.category, c.sort, original);
        Vector3 size = r->GetMesh()->LocalBounds().size();
        EXPECT_NEAR(size.x, c.size.x, 0.01f);
        EXPECT_NEAR(size.y, c.size.y, 0.01f);
        EXPECT_NEAR(size.z, c.size.z, 0.01f);
        // Shows that a look was applied. The size checks alone would also pass for an object that
        // Dress had left untouched.
        EXPECT_TRUE(r->SharedMaterial()->MainTexture());
    }
}

// An unknown category must come through unchanged: the same mesh pointer, and still no texture on
// the material.
TEST_F(TableLooksTest, KindsWithoutALookKeepTheirOwn) {
    auto mesh = Mesh::Box({0.5f, 0.5f, 0.5f});
    MeshRenderer* r = Made("HalloweenPumpkin", Sort::Red, mesh);
    EXPECT_EQ(r->GetMesh(), mesh);
    EXPECT_FALSE(r->SharedMaterial()->MainTexture());
}

TEST_F(TableLooksTest, PrizesOfAColourShareOneGlazedMaterial) {
    // Asking twice for one colour has to return the same material, and another colour a different
    // one.
    auto red = TableLooks::PrizeMaterial({1, 0.2f, 0.2f, 1});
    EXPECT_EQ(red, TableLooks::PrizeMaterial({1, 0.2f, 0.2f, 1}));
    EXPECT_NE(red, TableLooks::PrizeMaterial({0.2f, 0.2f, 1, 1}));
    EXPECT_FLOAT_EQ(red->GetColor().r, 1.0f);
    EXPECT_GT(red->GetFloat(Material::kGlossiness), 0.5f) << "a highlight, not a flat colour";
    EXPECT_EQ(red->GetFloat(Material::kMetallic), 0.0f);
}
