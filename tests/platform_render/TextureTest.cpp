/*
 * Checks that PNG data from a file or from memory ends up as the same RGBA bytes, that bad input
 * gives null plus one log line, and that replacing pixels changes a texture's version. The
 * pictures are made on the spot with libpng in a temporary folder belonging to the fixture, so the
 * expected bytes are known exactly.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/render/Texture.h"

using namespace engine;

namespace {

// Writes a small picture through libpng's writer: a red/green top row over a blue/transparent one.
std::filesystem::path writePng(const std::filesystem::path& dir, png_uint_32 format) {
    std::vector<uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 0, 0, 0, 0};
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 2;
    image.height = 2;
    image.format = format;
    auto path = dir / (format == PNG_FORMAT_RGBA ? "rgba.png" : "rgb.png");
    std::vector<uint8_t> pixels = rgba;
    if (format == PNG_FORMAT_RGB) {
        pixels.clear();
        // Copies three bytes of each four and drops the alpha, turning 16 bytes into 12.
        for (size_t i = 0; i < rgba.size(); i += 4) pixels.insert(pixels.end(), rgba.begin() + i, rgba.begin() + i + 3);
    }
    // A row stride of 0 tells libpng the rows are tightly packed, top row first. EXPECT is used
    // because ASSERT can't return from a function that has a return value.
    EXPECT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr));
    return path;
}

class TextureTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps parallel test programs from sharing, and deleting, one folder.
        dir_ = std::filesystem::temp_directory_path() / ("render-texture-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

}  // namespace

TEST_F(TextureTest, LoadsPngFilesAsRgbaRowsFromTheTop) {
    auto rgba = Texture::LoadPng(writePng(dir_, PNG_FORMAT_RGBA).string());
    ASSERT_TRUE(rgba);
    EXPECT_EQ(rgba->Width(), 2);
    EXPECT_EQ(rgba->Height(), 2);
    EXPECT_EQ(rgba->Pixels(), (std::vector<uint8_t>{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 0, 0, 0, 0}));

    // An opaque RGB file gains a full alpha channel.
    auto rgb = Texture::LoadPng(writePng(dir_, PNG_FORMAT_RGB).string());
    ASSERT_TRUE(rgb);
    EXPECT_EQ(rgb->Pixels()[3], 255);
    // Byte 15 is the alpha of the last pixel. It was 0 in the source but is lost in the RGB file,
    // so loading has to fill in 255.
    EXPECT_EQ(rgb->Pixels()[15], 255);
}

TEST_F(TextureTest, DecodesBytesInMemoryLikeTheFile) {
    auto path = writePng(dir_, PNG_FORMAT_RGBA);
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    auto fromFile = Texture::LoadPng(path.string());
    auto fromBytes = Texture::FromPngBytes("mem", bytes);
    ASSERT_TRUE(fromBytes);
    EXPECT_EQ(fromBytes->Name(), "mem");
    EXPECT_EQ(fromBytes->Pixels(), fromFile->Pixels());
}

TEST_F(TextureTest, BadPicturesGiveNullAndAnErrorLine) {
    // The first four bytes match the real PNG signature and the fifth doesn't, so a check of the
    // opening letters alone would let it through.
    std::ofstream(dir_ / "broken.png") << "\x89PNG not really";
    std::vector<uint8_t> truncated;
    {
        auto good = writePng(dir_, PNG_FORMAT_RGBA);
        std::ifstream in(good, std::ios::binary);
        truncated.assign(std::istreambuf_iterator<char>(in), {});
        // Keeps only the front half of a valid file, so the data begins correctly and then runs
        // out.
        truncated.resize(truncated.size() / 2);
    }
    // Capturing starts after the input files are prepared, so the four lines counted below belong
    // to the four failed loads.
    Log::Capture log;
    EXPECT_FALSE(Texture::LoadPng((dir_ / "missing.png").string()));
    EXPECT_FALSE(Texture::LoadPng((dir_ / "broken.png").string()));
    EXPECT_FALSE(Texture::FromPngBytes("empty", {}));
    EXPECT_FALSE(Texture::FromPngBytes("half", truncated));
    EXPECT_EQ(log.Lines().size(), 4u);
    EXPECT_TRUE(log.Contains("missing.png"));
}

TEST(TextureVersion, SetPixelsResizesAndBumpsTheVersion) {
    Texture t("t", 1, 1, {1, 2, 3, 4});
    unsigned before = t.Version();
    // No data is given for a 2 by 3 picture, yet the texture must still hold 24 bytes, so its size
    // and its pixels agree.
    t.SetPixels(2, 3, {});
    EXPECT_GT(t.Version(), before);
    EXPECT_EQ(t.Pixels().size(), 2u * 3u * 4u);  // short data is padded to the declared size
    EXPECT_EQ(Texture::White()->Pixels(), (std::vector<uint8_t>{255, 255, 255, 255}));
}
