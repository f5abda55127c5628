#pragma once
// Standard Base64 (RFC 4648 alphabet, '=' padding). Decoding is as strict as the phone runtime's:
// whitespace is skipped, but the length must be a multiple of four and padding only at the end.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Base64 {
public:
    static std::string Encode(const std::vector<uint8_t>& bytes);
    static std::string Encode(std::string_view bytes);
    // False (and out empty) on a bad character, bad length or misplaced padding.
    static bool Decode(std::string_view text, std::vector<uint8_t>& out);

private:
    static std::string Encode(const uint8_t* data, size_t size);
};

}  // namespace engine
