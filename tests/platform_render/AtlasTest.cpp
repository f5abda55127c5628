/*
 * Checks how atlas pixel rectangles become texture coordinates, how sprites and atlases are found
 * by name, and how a UI draw list groups quads into batches. It works on plain objects, with
 * textures that carry a size but no pixel data.
 */
#include <gtest/gtest.h>

#include "platform/render/Atlas.h"
#include "platform/render/UiDrawList.h"

using namespace engine;

TEST(AtlasTest, UvsFlipPixelRowsToGlOrigin) {
    auto texture = std::make_shared<Texture>("atlas", 200, 100, std::vector<uint8_t>{});
    Atlas atlas("Common", texture);
    struct Case {
        Rect pixels;
        Rect uv;
    } cases[] = {
        {{0, 0, 200, 100}, {0, 0, 1, 1}},
        {{0, 0, 50, 25}, {0, 0.75f, 0.25f, 0.25f}},      // top-left corner of the picture
        {{150, 75, 50, 25}, {0.75f, 0, 0.25f, 0.25f}},   // bottom-right corner
        {{20, 10, 40, 30}, {0.1f, 0.6f, 0.2f, 0.3f}},
    };
    for (const auto& c : cases) {
        // Pixel rows count from the top and v from the bottom, so v is 1 - (y + height) / 100. The
        // last case gives 1 - (10 + 30) / 100 = 0.6.
        Rect uv = atlas.UvOf({c.pixels, {}});
        EXPECT_NEAR(uv.x, c.uv.x, 1e-6f);
        EXPECT_NEAR(uv.y, c.uv.y, 1e-6f);
        EXPECT_NEAR(uv.width, c.uv.width, 1e-6f);
        EXPECT_NEAR(uv.height, c.uv.height, 1e-6f);
    }
}

TEST(AtlasTest, SpritesAndTheRegistryByName) {
    auto atlas = std::make_shared<Atlas>("Hud", nullptr);
    EXPECT_EQ(atlas->GetTexture(), Texture::White());  // no picture: still drawable
    atlas->AddSprite("coin", {{1, 2, 3, 4}, {1, 1, 1, 1}});
    ASSERT_TRUE(atlas->GetSprite("coin"));
    EXPECT_EQ(atlas->GetSprite("coin")->border, (Vector4{1, 1, 1, 1}));
    EXPECT_FALSE(atlas->GetSprite("gem"));
    EXPECT_FALSE(atlas->HasSprite("gem"));

    Atlas::Register(atlas);
    EXPECT_EQ(Atlas::Find("Hud"), atlas);
    EXPECT_EQ(Atlas::Find("Other"), nullptr);
    // The registry is shared by the whole process, so it is emptied to keep this atlas out of
    // other tests.
    Atlas::ClearRegistry();
    EXPECT_EQ(Atlas::Find("Hud"), nullptr);
}

TEST(UiDrawListTest, QuadsShareABatchUntilTextureOrClipChanges) {
    UiDrawList list;
    auto a = Texture::White();
    auto b = std::make_shared<Texture>("b", 1, 1, std::vector<uint8_t>{});
    Vector2 corners[4] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    Rect clip{0, 0, 100, 100};
    list.AddQuad(a, corners, {0, 0, 1, 1}, Color::white(), {});
    list.AddQuad(a, corners, {0, 0, 1, 1}, Color::white(), {});
    list.AddQuad(b, corners, {0, 0, 1, 1}, Color::white(), {});
    list.AddQuad(b, corners, {0, 0, 1, 1}, Color::white(), clip);
    list.AddQuad(a, corners, {0, 0, 1, 1}, Color::white(), clip);
    // The five quads fall into runs a a, b, b clipped, a clipped. The last quad does not rejoin
    // the first batch, as that would change the drawing order.
    ASSERT_EQ(list.Batches().size(), 4u);
    // A quad is stored as two triangles with 6 vertices, so the first two quads make 12.
    EXPECT_EQ(list.Batches()[0].vertices.size(), 12u);
    EXPECT_EQ(list.QuadCount(), 5u);

    // Corner order and uvs: bottom-left gets the uv rect's origin, top-right its far corner.
    const auto& v = list.Batches()[0].vertices;
    EXPECT_EQ(v[0].position, (Vector2{0, 0}));
    EXPECT_EQ(v[0].uv, (Vector2{0, 0}));
    EXPECT_EQ(v[2].position, (Vector2{10, 10}));
    EXPECT_EQ(v[2].uv, (Vector2{1, 1}));
    list.Clear();
    EXPECT_EQ(list.QuadCount(), 0u);
}
