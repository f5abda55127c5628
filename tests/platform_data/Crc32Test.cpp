/*
 * Compares Crc32 with published values and with zlib, then checks that a sum can be continued over
 * split data.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <random>
#include <string_view>

#include "platform/data/Crc32.h"

namespace engine {
namespace {

uint32_t Of(std::string_view s) { return Crc32::Compute(s.data(), s.size()); }

TEST(Crc32, KnownValues) {
    // The customary check value for this CRC variant.
    EXPECT_EQ(Of("123456789"), 0xCBF43926u);
    EXPECT_EQ(Of(""), 0u);
    EXPECT_EQ(Of("a"), 0xE8B7BE43u);
    EXPECT_EQ(Of("The quick brown fox jumps over the lazy dog"), 0x414FA339u);
}

TEST(Crc32, MatchesZlibAndChains) {
    std::mt19937 rng(3);
    std::vector<uint8_t> data(100000);
    for (auto& b : data) b = static_cast<uint8_t>(rng());
    uint32_t whole = Crc32::Compute(data.data(), data.size());
    EXPECT_EQ(whole, ::crc32(0L, data.data(), static_cast<uInt>(data.size())));

    uint32_t part = Crc32::Compute(data.data(), 12345);
    // Passing the sum of the first 12345 bytes as the start value and adding the other 87655 must
    // equal one pass over everything.
    EXPECT_EQ(Crc32::Compute(data.data() + 12345, data.size() - 12345, part), whole);
}

}  // namespace
}  // namespace engine
