#pragma once
// CRC-32 (IEEE 802.3, reflected, as zlib and zip files use). Pass the previous result as seed
// to continue over more data.
#include <cstddef>
#include <cstdint>

namespace engine {

class Crc32 {
public:
    static uint32_t Compute(const void* data, size_t size, uint32_t seed = 0);
};

}  // namespace engine
