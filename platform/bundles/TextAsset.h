#pragma once
// The raw content of a bundle asset: its bytes, and the same read as text.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class TextAsset {
public:
    TextAsset(std::string name, std::vector<uint8_t> bytes) : name_(std::move(name)), bytes_(std::move(bytes)) {}
    const std::string& Name() const { return name_; }
    const std::vector<uint8_t>& Bytes() const { return bytes_; }
    std::string Text() const { return std::string(bytes_.begin(), bytes_.end()); }

private:
    std::string name_;
    std::vector<uint8_t> bytes_;
};

}  // namespace engine
