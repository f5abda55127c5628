/*
 * Serves the game's random draws from one function-local generator, seeded on first use. Integer
 * and weighted picks both advance that same sequence, so adding or reordering a draw changes every
 * later result of a seeded run.
 */
#include "framework/MathUtility.h"

#include <algorithm>
#include <chrono>
#include <charconv>

#include "platform/engine/CommandLine.h"

namespace {

uint64_t initialSeed() {
    if (auto text = engine::CommandLine::Get("seed")) {
        uint64_t seed = 0;
        // The whole text must be a number: 12x stops the parse before the end and falls through to
        // the clock seed.
        auto [ptr, ec] = std::from_chars(text->data(), text->data() + text->size(), seed);
        if (ec == std::errc() && ptr == text->data() + text->size()) return seed;
    }
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
           static_cast<uint64_t>(std::random_device{}());
}

}  // namespace

std::mt19937_64& MathUtility::random() {
    static std::mt19937_64 generator(initialSeed());
    return generator;
}

void MathUtility::Seed(uint64_t seed) { random().seed(seed); }

void MathUtility::SeedFromOptions() { random().seed(initialSeed()); }

int MathUtility::GetRandom(int min, int max) {
    // This is the range 0 to size - 1 of an empty list; it returns without using up a draw.
    if (max == min - 1) return min;
    long long lo = std::min<long long>(min, max);
    long long hi = std::max<long long>(min, max);
    return static_cast<int>(std::uniform_int_distribution<long long>(lo, hi)(random()));
}

bool MathUtility::GetRandomBool() { return GetRandom(0, 1000) > 500; }

bool MathUtility::GetRandomBool(float probability) {
    return probability * 1000.0f >= static_cast<float>(GetRandom(0, 1000));
}

double MathUtility::NextDouble() {
    // 53 random bits: never 1.0, which some library distributions can round up to.
    return static_cast<double>(random()() >> 11) * 0x1.0p-53;
}

// With weights 1 and 3 and a draw of 0.5 the target is 2: the running total 1 falls short, then 4
// reaches it, so index becomes 1. A NaN weight makes the target NaN, every comparison fails and
// the result is false.
bool MathUtility::WeightedIndex(const std::vector<float>& weights, size_t count, size_t& index) {
    size_t n = std::min(weights.size(), count);
    double sum = 0;
    for (size_t i = 0; i < n; ++i) sum += weights[i];
    double target = sum * NextDouble();
    double total = 0;
    for (size_t i = 0; i < n; ++i) {
        total += weights[i];
        if (total >= target) {
            index = i;
            return true;
        }
    }
    return false;
}
