#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/render/Font.h"

using namespace engine;

TEST(FontTest, NamesMapToDebianFaces) {
    EXPECT_NE(Font::ResolvePath("Fonts/OpenSans/OpenSans-Bold").find("open-sans/OpenSans-Bold.ttf"), std::string::npos);
    // Case differs between content names and Debian's files.
    EXPECT_NE(Font::ResolvePath("Fonts/OpenSans/OpenSans-SemiBold").find("OpenSans-Semibold.ttf"), std::string::npos);
    EXPECT_NE(Font::ResolvePath("Fonts/OpenSans/OpenSans-NoSuchWeight").find("OpenSans-Regular.ttf"), std::string::npos);
    EXPECT_NE(Font::ResolvePath("Fonts/SomeDisplayFace").find("DejaVuSans-Bold.ttf"), std::string::npos);
}

TEST(FontTest, MeasuresTextWithoutAWindow) {
    Log::Capture log;
    auto font = Font::Get("Fonts/OpenSans/OpenSans-Bold", 24);
    ASSERT_TRUE(font);
    EXPECT_EQ(Font::Get("Fonts/OpenSans/OpenSans-Bold", 24), font);  // cached per name and size
    EXPECT_NE(Font::Get("Fonts/OpenSans/OpenSans-Bold", 32), font);
    EXPECT_TRUE(log.Lines().empty());

    float one = font->MeasureWidth("Coins");
    EXPECT_GT(one, 0);
    EXPECT_GT(font->MeasureWidth("Coins and gems"), one);
    EXPECT_EQ(font->MeasureWidth(""), 0);
    EXPECT_GT(Font::Get("Fonts/OpenSans/OpenSans-Bold", 48)->MeasureWidth("Coins"), one * 1.5f);
    EXPECT_GT(font->LineHeight(), 20);
    EXPECT_GT(font->Ascent(), 0);
}

TEST(FontTest, Utf8TextCountsCodePointsNotBytes) {
    auto font = Font::Get("Fonts/OpenSans/OpenSans-Regular", 20);
    // "é" is two bytes; it must measure like one letter, close to "e".
    float accented = font->MeasureWidth("\xC3\xA9");
    EXPECT_NEAR(accented, font->MeasureWidth("e"), 2.0f);
    EXPECT_EQ(font->LayoutLine("caf\xC3\xA9").size(), 4u);
    // Broken bytes don't crash and still take room (a replacement glyph).
    EXPECT_GT(font->MeasureWidth("a\xFF\xC3"), font->MeasureWidth("a"));
}

TEST(FontTest, LayoutPlacesGlyphsLeftToRightInsideTheTexture) {
    auto font = Font::Get("Fonts/Display", 30);
    auto quads = font->LayoutLine("AB C");
    ASSERT_EQ(quads.size(), 3u);  // the space has no ink
    EXPECT_LT(quads[0].position.x, quads[1].position.x);
    EXPECT_LT(quads[1].position.xMax(), quads[2].position.x);
    for (const auto& q : quads) {
        EXPECT_GT(q.position.width, 0);
        EXPECT_GE(q.uv.x, 0);
        EXPECT_GE(q.uv.y, 0);
        EXPECT_LE(q.uv.xMax(), 1.0f + 1e-6f);
        EXPECT_LE(q.uv.yMax(), 1.0f + 1e-6f);
        EXPECT_LE(q.position.yMax(), font->Ascent() + 1);
    }
    // The glyph texture holds ink for the letters.
    const auto& px = font->GlyphTexture()->Pixels();
    int inked = 0;
    for (size_t i = 3; i < px.size(); i += 4) inked += px[i] > 128;
    EXPECT_GT(inked, 50);
}

TEST(FontTest, TextureGrowsForManyGlyphsAndSaysSo) {
    auto font = Font::Get("Fonts/OpenSans/OpenSans-Regular", 96);
    unsigned generation = font->TextureGeneration();
    std::string many;
    for (char c = '!'; c <= '~'; ++c) many += c;
    auto quads = font->LayoutLine(many);
    EXPECT_GT(font->TextureGeneration(), generation);
    EXPECT_GT(font->GlyphTexture()->Height(), 256);
    // Every quad of the line refers to the final texture size.
    for (const auto& q : quads) EXPECT_LE(q.uv.yMax(), 1.0f + 1e-6f);
}
