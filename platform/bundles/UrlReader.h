#pragma once
// Reads a whole file by URL: http(s) and file URLs over the network layer, a plain local path
// from disk (in the next frame, so shipped content loads the same way on every run). Then hands
// the bytes out as they are, as a bundle or as a picture.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AssetBundle;
class HttpRequest;
class Texture;

class UrlReader {
public:
    explicit UrlReader(std::string urlOrPath);
    ~UrlReader();  // a transfer still running is aborted
    UrlReader(const UrlReader&) = delete;
    UrlReader& operator=(const UrlReader&) = delete;

    const std::string& Url() const { return url_; }
    bool IsDone() const;
    float Progress() const;  // 0..1
    // Empty while running and after success; an HTTP status of 400 or more reads "HTTP <code>".
    std::string Error() const;
    const std::vector<uint8_t>& Bytes() const;

    // Loaded from the bytes on the first call (no CRC check) and kept; null after an error.
    std::shared_ptr<AssetBundle> GetAssetBundle();
    std::shared_ptr<Texture> GetTexture();

    // Stops reading; what was read is dropped.
    void Dispose();

private:
    struct LocalRead;
    std::string url_;
    std::shared_ptr<HttpRequest> request_;
    std::shared_ptr<LocalRead> local_;
    std::shared_ptr<AssetBundle> bundle_;
    std::shared_ptr<Texture> texture_;
    bool bundleTried_ = false;
    bool textureTried_ = false;
};

}  // namespace engine
