#include <gtest/gtest.h>

#include "platform/render/TexturePainter.h"

using namespace engine;

namespace {
const uint8_t* texel(const Texture& t, int x, int rowFromTop) { return t.Pixels().data() + (rowFromTop * t.Width() + x) * 4; }
}  // namespace

TEST(TexturePainterTest, PaintsWithVRunningUpLikeMeshUvs) {
    auto t = TexturePainter::Paint("p", 4, 4, [](float u, float v) { return Color{u, v, 0, 1}; });
    ASSERT_EQ(t->Width(), 4);
    // The bottom stored row is v near 0, the top one v near 1; u grows to the right.
    EXPECT_LT(texel(*t, 0, 3)[1], 40);
    EXPECT_GT(texel(*t, 0, 0)[1], 215);
    EXPECT_LT(texel(*t, 0, 0)[0], 40);
    EXPECT_GT(texel(*t, 3, 0)[0], 215);
}

TEST(TexturePainterTest, NormalsLeanAwayFromRisingHeight) {
    struct Case {
        const char* what;
        TexturePainter::HeightFn height;
        int r, g;  // expected sign of x and y against the middle value
    } cases[] = {
        {"flat", [](float, float) { return 0.3f; }, 0, 0},
        {"rising along u", [](float u, float) { return u * 0.5f; }, -1, 0},
        {"rising along v", [](float, float v) { return v * 0.5f; }, 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Sample the middle, away from the wrapped edge.
        auto t = TexturePainter::Normals("n", 16, 16, c.height, 1.0f);
        const uint8_t* p = texel(*t, 8, 8);
        auto sign = [](int v) { return v > 132 ? 1 : v < 124 ? -1 : 0; };
        EXPECT_EQ(sign(p[0]), c.r);
        EXPECT_EQ(sign(p[1]), c.g);
        EXPECT_GT(p[2], 128);  // always facing out of the surface
    }
}

TEST(TexturePainterTest, NoiseIsSmoothBoundedAndRepeatsOnItsPeriod) {
    for (float x = 0; x < 8; x += 0.37f) {
        float n = TexturePainter::Noise(x, 1.3f, 4);
        EXPECT_GE(n, 0.0f);
        EXPECT_LE(n, 1.0f);
        EXPECT_NEAR(n, TexturePainter::Noise(x + 0.001f, 1.3f, 4), 0.01f);
        EXPECT_NEAR(TexturePainter::Fractal(x, 2.0f, 3, 1, 4), TexturePainter::Fractal(x + 4, 2.0f, 3, 1, 4), 1e-5f);
    }
}
