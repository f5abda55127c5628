/*
 * Checks that materials copy their values without staying linked, that shaders are found by name
 * with a default to fall back on, and that the draw queue follows the shader unless overridden.
 * The renderer tests then cover the two ways to reach a material: the shared one, which several
 * renderers can point to, and a renderer's own copy, made when first asked for.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "support/EngineFixture.h"

using namespace engine;

TEST(MaterialTest, CopiesAreIndependent) {
    auto original = std::make_shared<Material>("Lit");
    original->SetColor(Color::red());
    original->SetColor("_EmissionColor", Color::blue());
    original->SetMainTexture(Texture::White());
    original->SetMainTextureOffset({0.25f, 0});
    original->SetRenderQueue(3002);

    auto copy = Material::Copy(original);
    ASSERT_NE(copy, original);
    EXPECT_EQ(copy->GetColor(), Color::red());
    EXPECT_EQ(copy->GetColor("_EmissionColor"), Color::blue());
    // The copy refers to the same texture object; only the reference is its own, so clearing it
    // below leaves the original's in place.
    EXPECT_EQ(copy->MainTexture(), original->MainTexture());
    EXPECT_EQ(copy->RenderQueue(), 3002);
    EXPECT_EQ(copy->Name(), original->Name() + " (Instance)");

    copy->SetColor(Color::green());
    copy->SetColor("_EmissionColor", Color::black());
    copy->SetMainTextureOffset({0, 0.5f});
    copy->SetMainTexture(nullptr);
    copy->SetRenderQueue(2000);
    EXPECT_EQ(original->GetColor(), Color::red());
    EXPECT_EQ(original->GetColor("_EmissionColor"), Color::blue());
    EXPECT_EQ(original->MainTextureOffset(), (Vector2{0.25f, 0}));
    EXPECT_EQ(original->MainTexture(), Texture::White());
    EXPECT_EQ(original->RenderQueue(), 3002);
    EXPECT_EQ(Material::Copy(nullptr), nullptr);
}

TEST(MaterialTest, ShadersByNameWithAFallback) {
    EXPECT_EQ(Material("Unlit/Transparent").GetShader()->Name(), "Unlit/Transparent");
    EXPECT_EQ(Shader::Find("No/Such"), nullptr);
    Log::Capture log;
    Material fallback("No/Such");
    // A direct lookup of an unknown name gives null, but a material always needs a shader, so its
    // constructor takes the default and logs the name it missed.
    EXPECT_EQ(fallback.GetShader(), Shader::Default());
    EXPECT_TRUE(log.Contains("No/Such"));

    // The queue follows the shader until one is set, and goes back with -1.
    Material m("Lit");
    EXPECT_EQ(m.RenderQueue(), RenderQueues::Geometry);
    m.SetShader(Shader::Find("Unlit/Additive"));
    // No queue was set on the material, so changing the shader also moves it from the opaque queue
    // to the transparent one.
    EXPECT_EQ(m.RenderQueue(), RenderQueues::Transparent);
    m.SetRenderQueue(3100);
    EXPECT_EQ(m.RenderQueue(), 3100);
    m.SetRenderQueue(-1);
    EXPECT_EQ(m.RenderQueue(), RenderQueues::Transparent);

    Shader::Register(std::make_shared<Shader>("Table/Felt", true, ShaderBlend::Opaque, 1990));
    EXPECT_EQ(Material("Table/Felt").RenderQueue(), 1990);
}

class RendererMaterialTest : public EngineFixture {};

TEST_F(RendererMaterialTest, OwnCopyOnFirstUseLeavesTheSharedOneAlone) {
    auto shared = std::make_shared<Material>();
    shared->SetColor(Color::gray());
    auto* a = GameObject::Create("a")->AddComponent<MeshRenderer>(Mesh::Box(), shared);
    auto* b = GameObject::Create("b")->AddComponent<MeshRenderer>(Mesh::Box(), shared);

    auto own = a->GetMaterial();
    EXPECT_NE(own, shared);
    EXPECT_EQ(a->GetMaterial(), own);  // made once
    // Once the copy exists it takes the slot, so even the shared getter returns it.
    EXPECT_EQ(a->SharedMaterial(), own);
    own->SetColor(Color::yellow());
    EXPECT_EQ(shared->GetColor(), Color::gray());
    EXPECT_EQ(b->SharedMaterial(), shared);

    // Assigning a shared material again drops the copy.
    a->SetSharedMaterial(shared);
    EXPECT_EQ(a->SharedMaterial(), shared);
    // The earlier copy is not reused: the next request makes a new one from the shared material.
    EXPECT_NE(a->GetMaterial(), own);

    b->SetSharedMaterials({shared, nullptr, shared});
    auto all = b->GetMaterials();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_NE(all[0], shared);
    // An empty slot stays empty and keeps its place, so slot numbers still match.
    EXPECT_EQ(all[1], nullptr);
    EXPECT_NE(all[2], all[0]);  // each slot gets its own copy
}
