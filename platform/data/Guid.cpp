/*
 * Builds random GUID text from two 64-bit draws of one process-wide generator, seeded on first
 * use.
 */
#include "platform/data/Guid.h"

#include <cstdint>
#include <mutex>
#include <random>

namespace engine {

std::string Guid::NewGuid() {
    static std::mutex mutex;
    static std::mt19937_64 rng = [] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device(), device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }();

    uint64_t hi, lo;
    {
        // The generator's state is shared, so both draws happen under the lock; formatting works
        // on locals and needs none.
        std::lock_guard lock(mutex);
        hi = rng();
        lo = rng();
    }
    hi = (hi & ~0xF000ull) | 0x4000ull;                          // version 4
    lo = (lo & ~(0xC000ull << 48)) | (0x8000ull << 48);          // variant 10xx

    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    for (int i = 0; i < 32; ++i) {
        if (i == 8 || i == 12 || i == 16 || i == 20) out += '-';
        uint64_t word = i < 16 ? hi : lo;
        // Takes the highest digit first: the shift is 60 for i = 0 and 16, and 0 for i = 15 and
        // 31.
        out += kHex[(word >> (60 - 4 * (i % 16))) & 0xF];
    }
    return out;
}

}  // namespace engine
