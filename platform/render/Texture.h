#pragma once
// A picture in memory (RGBA8, rows from the top); the GL renderer uploads it on first use.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture {
public:
    Texture(std::string name, int width, int height, std::vector<uint8_t> rgba);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    // A 1x1 white texture: untextured widgets and meshes use it.
    static std::shared_ptr<Texture> White();
    // Loads a PNG file; nullptr (with an error line) when it can't be read.
    static std::shared_ptr<Texture> LoadPng(const std::string& path);
    static std::shared_ptr<Texture> FromPngBytes(const std::string& name, const std::vector<uint8_t>& png);
    // Writes the pixels as a PNG file; false (with an error line) on failure.
    bool SavePng(const std::string& path) const;

    const std::string& Name() const { return name_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<uint8_t>& Pixels() const { return rgba_; }
    // Replaces the pixels; the renderer re-uploads when the version changes.
    void SetPixels(int width, int height, std::vector<uint8_t> rgba);
    unsigned Version() const { return version_; }

    // Renderer-owned GPU name (0 until uploaded) and the GL context it belongs to.
    unsigned gpuName = 0;
    unsigned gpuVersion = 0;
    unsigned gpuContext = 0;
    // Called when an uploaded texture goes away; the GL renderer sets it.
    inline static void (*onReleaseGpu)(unsigned gpuName, unsigned gpuContext) = nullptr;

private:
    std::string name_;
    int width_, height_;
    std::vector<uint8_t> rgba_;
    unsigned version_ = 1;
};

}  // namespace engine
