/*
 * Checks the text form of Guid::NewGuid and that values made on several threads at once don't
 * repeat.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <set>
#include <string_view>
#include <thread>

#include "platform/data/Guid.h"

namespace engine {
namespace {

// "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx" with y one of 8, 9, a, b.
bool WellFormed(const std::string& g) {
    if (g.size() != 36) return false;
    for (size_t i = 0; i < g.size(); ++i) {
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        bool hex = (g[i] >= '0' && g[i] <= '9') || (g[i] >= 'a' && g[i] <= 'f');
        // The four dash positions must hold a dash and the others a lowercase hex digit; uppercase
        // fails.
        if (dash ? g[i] != '-' : !hex) return false;
    }
    // Index 14 opens the third group and holds the version, index 19 opens the fourth and holds
    // the variant.
    return g[14] == '4' && std::string_view("89ab").find(g[19]) != std::string_view::npos;
}

TEST(Guid, IsLowercaseVersion4) {
    std::set<char> variants;
    for (int i = 0; i < 200; ++i) {
        std::string g = Guid::NewGuid();
        EXPECT_TRUE(WellFormed(g)) << g;
        variants.insert(g[19]);
    }
    EXPECT_GT(variants.size(), 1u);  // the variant nibble still carries random bits
}

TEST(Guid, UniqueAcrossThreads) {
    std::mutex mutex;
    std::set<std::string> seen;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 2000; ++i) {
                std::string g = Guid::NewGuid();
                // The lock covers the insertion alone, so the threads really do generate at the
                // same time.
                std::lock_guard lock(mutex);
                seen.insert(g);
            }
        });
    }
    for (auto& t : threads) t.join();
    // Four threads times 2000. A set drops duplicates, so a single repeat would leave fewer.
    EXPECT_EQ(seen.size(), 8000u);
}

}  // namespace
}  // namespace engine
