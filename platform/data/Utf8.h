#pragma once
// Byte text from files and servers to valid UTF-8. Each maximal invalid subpart becomes one
// U+FFFD, the same count of replacements the phone runtime and browsers produce.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Utf8 {
public:
    static std::string Decode(const std::vector<uint8_t>& bytes);
    static std::string Decode(std::string_view bytes);
    static bool IsValid(std::string_view text);
};

}  // namespace engine
