/*
 * Reads a picture's size from its header and hands it to the real decoder only when both sides are
 * within the limit.
 */
#include "platform/bundles/PngPicture.h"

#include <algorithm>

#include "platform/render/Texture.h"

namespace engine {

bool PngPicture::ReadSize(const std::vector<uint8_t>& png, uint32_t& width, uint32_t& height) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes reach just past the height: 8 of signature, 4 of chunk length, 4 of chunk type, 4
    // of width and 4 of height. Numbers are big-endian, so 00 00 02 00 is 512.
    if (png.size() < 24 || !std::equal(kSignature, kSignature + 8, png.begin())) return false;
    auto be32 = [&](size_t at) {
        return (uint32_t(png[at]) << 24) | (uint32_t(png[at + 1]) << 16) | (uint32_t(png[at + 2]) << 8) | png[at + 3];
    };
    width = be32(16);  // the IHDR chunk comes first
    height = be32(20);
    return true;
}

std::shared_ptr<Texture> PngPicture::Decode(const std::string& name, const std::vector<uint8_t>& png, std::string* error) {
    uint32_t w = 0, h = 0;
    if (!ReadSize(png, w, h)) {
        if (error) *error = "not a PNG picture";
        return nullptr;
    }
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) {
        if (error) *error = "the picture is " + std::to_string(w) + "x" + std::to_string(h) + ", more than we take";
        return nullptr;
    }
    auto texture = Texture::FromPngBytes(name, png);  // logs what is wrong with a damaged one
    if (!texture && error) *error = "the picture can't be decoded";
    return texture;
}

}  // namespace engine
