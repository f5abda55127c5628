#pragma once
// PNG bytes from outside (bundles, downloads) to a texture, refusing pictures so large that
// decoding them would take gigabytes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture;

class PngPicture {
public:
    static constexpr uint32_t kMaxSide = 8192;
    // Width and height from the header; false when the bytes are not a PNG.
    static bool ReadSize(const std::vector<uint8_t>& png, uint32_t& width, uint32_t& height);
    // Null when the bytes are not a PNG, the picture is too large or damaged; error says why.
    static std::shared_ptr<Texture> Decode(const std::string& name, const std::vector<uint8_t>& png, std::string* error = nullptr);
};

}  // namespace engine
