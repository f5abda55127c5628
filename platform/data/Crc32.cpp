/*
 * Computes CRC-32 one byte at a time through a lookup table built at compile time.
 */
#include "platform/data/Crc32.h"

#include <array>

namespace engine {
namespace {

constexpr std::array<uint32_t, 256> MakeTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

constexpr auto kTable = MakeTable();

}  // namespace

uint32_t Crc32::Compute(const void* data, size_t size, uint32_t seed) {
    const auto* p = static_cast<const uint8_t*>(data);
    // Undoes the final inversion of an earlier call, so its result can resume the register; seed 0
    // starts from all ones.
    uint32_t crc = ~seed;
    for (size_t i = 0; i < size; ++i) crc = kTable[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

}  // namespace engine
