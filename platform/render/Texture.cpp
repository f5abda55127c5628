/*
 * Moves pictures between PNG data and RGBA8 memory through libpng's simplified API. Both loaders
 * open their source, then share finishRead for decoding; failures are logged and returned as
 * nullptr or false. The constructor and SetPixels both fit the buffer to the size, so other code
 * can rely on width * height * 4 bytes.
 */
#include "platform/render/Texture.h"

#include <png.h>

#include "platform/core/Log.h"

namespace engine {

namespace {

// libpng's simplified reader turns any PNG (palette, grey, 16-bit) into RGBA8.
std::shared_ptr<Texture> finishRead(png_image& image, const std::string& name) {
    // The format must be set before PNG_IMAGE_SIZE, which works out the buffer size from it.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        Log::Error("can't decode the picture " + name + ": " + image.message);
        png_image_free(&image);
        return nullptr;
    }
    return std::make_shared<Texture>(name, static_cast<int>(image.width), static_cast<int>(image.height),
                                     std::move(pixels));
}

}  // namespace

Texture::Texture(std::string name, int width, int height, std::vector<uint8_t> rgba)
    : name_(std::move(name)), width_(width), height_(height), rgba_(std::move(rgba)) {
    // A 2x2 picture always has 16 bytes: a shorter buffer is filled up with zeros, a longer one is
    // cut, and a negative side counts as 0.
    rgba_.resize(static_cast<size_t>(std::max(width_, 0)) * std::max(height_, 0) * 4);
}

Texture::~Texture() {
    // Only an uploaded texture has a name to give back, and without a GL renderer there is no
    // callback.
    if (gpuName && onReleaseGpu) onReleaseGpu(gpuName, gpuContext);
}

bool Texture::SavePng(const std::string& path) const {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width_);
    image.height = static_cast<png_uint_32>(height_);
    image.format = PNG_FORMAT_RGBA;
    // The size test comes first, so libpng isn't called for an empty picture; the message is then
    // blank and the log line leaves it out.
    if (width_ <= 0 || height_ <= 0 || !png_image_write_to_file(&image, path.c_str(), 0, rgba_.data(), 0, nullptr)) {
        Log::Error("can't write the picture " + path + (image.message[0] ? std::string(": ") + image.message : ""));
        return false;
    }
    return true;
}

std::shared_ptr<Texture> Texture::White() {
    static auto white = std::make_shared<Texture>("white", 1, 1, std::vector<uint8_t>{255, 255, 255, 255});
    return white;
}

std::shared_ptr<Texture> Texture::LoadPng(const std::string& path) {
    png_image image{};
    // libpng checks the version field and refuses the image if it isn't set.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        Log::Error("can't read the picture " + path + ": " + image.message);
        return nullptr;
    }
    return finishRead(image, path);
}

std::shared_ptr<Texture> Texture::FromPngBytes(const std::string& name, const std::vector<uint8_t>& png) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // Empty data is caught before libpng sees it, so the log can say "no data".
    if (png.empty() || !png_image_begin_read_from_memory(&image, png.data(), png.size())) {
        Log::Error("can't read the picture " + name + ": " + (png.empty() ? "no data" : image.message));
        return nullptr;
    }
    return finishRead(image, name);
}

void Texture::SetPixels(int width, int height, std::vector<uint8_t> rgba) {
    width_ = width;
    height_ = height;
    rgba_ = std::move(rgba);
    rgba_.resize(static_cast<size_t>(std::max(width_, 0)) * std::max(height_, 0) * 4);
    // Versions start at 1 while gpuVersion starts at 0, so a texture that was never uploaded also
    // differs.
    ++version_;
}

}  // namespace engine
