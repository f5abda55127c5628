#pragma once
// Every random number of the game comes from this one generator, so a run started with --seed N
// repeats itself. Main thread only.
#include <climits>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <vector>

#include "framework/EnumNames.h"

class MathUtility {
public:
    // Uniform in [min, max], both ends included. max == min - 1 gives min; a reversed range is
    // read the other way round.
    static int GetRandom(int min, int max);
    // True in 500 of 1001 draws.
    static bool GetRandomBool();
    // probability * 1000 >= a draw from 0 to 1000: 1 always, 0 in 1 of 1001 draws.
    static bool GetRandomBool(float probability);
    static float GetMiddleValue(float min, float max) { return (min + max) * 0.5f; }
    // Uniform in [0, 1).
    static double NextDouble();

    // Throws std::out_of_range for an empty list (a programming error).
    template <class List>
    static const auto& SelectRandomValue(const List& values) {
        if (values.empty()) throw std::out_of_range("SelectRandomValue: no values");
        return values[static_cast<size_t>(GetRandom(0, static_cast<int>(values.size()) - 1))];
    }

    // Weighted pick: the first value whose running weight reaches sum * a uniform draw. Weights
    // past the last value are ignored; when no index qualifies (no weights, negative or NaN
    // weights) the pick is uniform.
    template <class List>
    static const auto& SelectRandomValue(const List& values, const std::vector<float>& weights) {
        if (values.empty()) throw std::out_of_range("SelectRandomValue: no values");
        size_t index = 0;
        if (WeightedIndex(weights, values.size(), index)) return values[index];
        return SelectRandomValue(values);
    }

    // One of the enumeration's members (values 0..N-1, named through EnumNames), each equally likely.
    template <class E>
    static E SelectRandomEnumValue() {
        return static_cast<E>(GetRandom(0, static_cast<int>(EnumText::Count<E>()) - 1));
    }

    // value + change held in [floor, INT_MAX]: balances and levels never wrap.
    static int AddClamped(int value, long long change, int floor = INT_MIN) {
        long long sum = static_cast<long long>(value) + change;
        if (sum > INT_MAX) return INT_MAX;
        return sum < floor ? floor : static_cast<int>(sum);
    }

    // Seeds the generator again (tests).
    static void Seed(uint64_t seed);
    // Seeds it as at the first draw: from the --seed option when given, else from the clock.
    static void SeedFromOptions();

private:
    static bool WeightedIndex(const std::vector<float>& weights, size_t count, size_t& index);
    static std::mt19937_64& random();
};
