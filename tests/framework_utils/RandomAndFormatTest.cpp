/*
 * Checks the random helpers and the number and time formatting. The random helpers share one
 * generator, which the fixture seeds before each test, so the counted shares come out the same on
 * each run of a given build. The formatting tests run tables of inputs and expected texts, with
 * values chosen on both sides of each switch in format.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/FormatUtility.h"
#include "framework/MathUtility.h"
#include "game_core/catalog/Sort.h"
#include "platform/engine/CommandLine.h"

namespace {

class MathUtilityTest : public ::testing::Test {
protected:
    // A fixed seed keeps the statistical checks from failing now and then by chance.
    void SetUp() override { MathUtility::Seed(12345); }
};

TEST_F(MathUtilityTest, SameSeedGivesTheSameDraws) {
    auto draws = [] {
        std::vector<int> v;
        for (int i = 0; i < 20; ++i) v.push_back(MathUtility::GetRandom(0, 1000));
        return v;
    };
    MathUtility::Seed(7);
    auto first = draws();
    // The generator keeps its state between calls, so it has to be seeded again to repeat the
    // sequence.
    MathUtility::Seed(7);
    EXPECT_EQ(draws(), first);
}

TEST_F(MathUtilityTest, TheSeedOptionSeedsTheGenerator) {
    auto draws = [] {
        std::vector<int> v;
        // The wide range makes it very unlikely that two different seeds give the same twenty
        // numbers.
        for (int i = 0; i < 20; ++i) v.push_back(MathUtility::GetRandom(0, 1 << 30));
        return v;
    };
    engine::CommandLine::Set("seed", "42");
    MathUtility::SeedFromOptions();
    auto fromOption = draws();
    // The option is global and would otherwise still be set for later tests.
    engine::CommandLine::Clear();
    MathUtility::Seed(42);
    EXPECT_EQ(draws(), fromOption);
}

TEST_F(MathUtilityTest, RandomEnumMembersCoverTheEnumeration) {
    std::set<Tollgrove::Enums::Sort> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(MathUtility::SelectRandomEnumValue<Tollgrove::Enums::Sort>());
    // With 2000 draws over so few members, one that never turns up means it can't be drawn.
    EXPECT_EQ(seen.size(), EnumText::Count<Tollgrove::Enums::Sort>());
}

// Both ends must turn up, not just stay in bounds. The last case ends at the largest int, where
// adding one to make the upper bound exclusive would overflow.
TEST_F(MathUtilityTest, RangesIncludeBothEndsAndToleratePoorArguments) {
    struct Case {
        int min, max, lo, hi;
    } cases[] = {
        {3, 3, 3, 3},
        {0, 1, 0, 1},
        {5, 4, 5, 5},     // max one below min gives min
        {10, -10, -10, 10},  // reversed: read the other way round
        {std::numeric_limits<int>::max() - 1, std::numeric_limits<int>::max(), std::numeric_limits<int>::max() - 1,
         std::numeric_limits<int>::max()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
        std::set<int> seen;
        // The widest case has 21 values, so 400 draws are ample to meet both ends.
        for (int i = 0; i < 400; ++i) {
            int v = MathUtility::GetRandom(c.min, c.max);
            ASSERT_GE(v, c.lo);
            ASSERT_LE(v, c.hi);
            seen.insert(v);
        }
        EXPECT_TRUE(seen.count(c.lo));
        EXPECT_TRUE(seen.count(c.hi));
    }
}

TEST_F(MathUtilityTest, CoinFlipsFollowTheirProbability) {
    for (int i = 0; i < 200; ++i) ASSERT_TRUE(MathUtility::GetRandomBool(1.0f));
    int zeroHits = 0, halfHits = 0, plain = 0;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        zeroHits += MathUtility::GetRandomBool(0.0f);
        halfHits += MathUtility::GetRandomBool(0.5f);
        plain += MathUtility::GetRandomBool();
        // Comparisons with NaN are false, and the flip must come out false too.
        ASSERT_FALSE(MathUtility::GetRandomBool(std::nanf("")));
    }
    // About 20 hits are expected in 20000 flips, so 100 leaves wide room.
    EXPECT_LT(zeroHits, 100);  // about 1 in 1001
    // The shares fit a draw from 0 to 1000: 0 to 500 inclusive is 501 of 1001 values. The
    // tolerance of 0.02 is far wider than the gap between 501 and 500, so these two checks don't
    // tell them apart.
    EXPECT_NEAR(halfHits / double(n), 501.0 / 1001, 0.02);
    EXPECT_NEAR(plain / double(n), 500.0 / 1001, 0.02);
}

TEST_F(MathUtilityTest, WeightedPickFollowsTheWeights) {
    std::vector<std::string> values{"a", "b"};
    int second = 0;
    const int n = 8000;
    for (int i = 0; i < n; ++i) second += MathUtility::SelectRandomValue(values, {1.0f, 3.0f}) == "b";
    // Weights 1 and 3 give "b" three parts in four, about 6000 of 8000 picks.
    EXPECT_NEAR(second / double(n), 0.75, 0.03);
    // When the weights add up to zero the first value is taken.
    for (int i = 0; i < 100; ++i) ASSERT_EQ(MathUtility::SelectRandomValue(values, {0.0f, 0.0f}), "a");
}

TEST_F(MathUtilityTest, WeightedPickNeverLeavesTheValues) {
    std::vector<int> values{1, 2};
    std::vector<std::vector<float>> weightLists{
        {0.0f, 0.0f, 1000.0f},  // more weights than values: the extra ones don't count
        {},                     // none: uniform
        {-1.0f, -2.0f},         // negative: uniform
        {std::nanf(""), 1.0f},
        {0.0f},                 // fewer weights: only those values can be weighted
    };
    for (const auto& weights : weightLists) {
        std::set<int> seen;
        for (int i = 0; i < 300; ++i) seen.insert(MathUtility::SelectRandomValue(values, weights));
        // Only membership is checked here; how often each value comes up is left open.
        for (int v : seen) EXPECT_TRUE(v == 1 || v == 2);
    }
    EXPECT_THROW(MathUtility::SelectRandomValue(std::vector<int>{}, {1.0f}), std::out_of_range);
}

TEST_F(MathUtilityTest, UniformPickReachesEveryElementOfArraysAndLists) {
    std::array<int, 3> array{4, 5, 6};
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) seen.insert(MathUtility::SelectRandomValue(array));
    EXPECT_EQ(seen, (std::set<int>{4, 5, 6}));
    EXPECT_THROW(MathUtility::SelectRandomValue(std::vector<int>{}), std::out_of_range);
    EXPECT_FLOAT_EQ(MathUtility::GetMiddleValue(-1.0f, 3.0f), 1.0f);
}

TEST(FormatUtilityTest, ThousandsSeparator) {
    std::pair<long long, const char*> cases[] = {
        {7, "7"}, {10, "10"}, {-5000, "-5000"}, {11, "11"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"},
        {9223372036854775807LL, "9,223,372,036,854,775,807"},
    };
    // Negative numbers are left without separators, so -5000 stays as it is while 1000 becomes
    // "1,000".
    for (auto& [value, text] : cases) EXPECT_EQ(FormatUtility::FormatWithThousandsSeparator(value), text) << value;
}

TEST(FormatUtilityTest, Times) {
    using F = FormatUtility::TimeFormat;
    struct Case {
        int seconds;
        F format;
        const char* text;
    } cases[] = {
        {3725, F::HMS, "01:02:05"}, {3725, F::MS, "02:05"}, {3725, F::S, "05"},
        {0, F::HMS, "00:00:00"},    {360000, F::HMS, "100:00:00"}, {-5, F::HMS, "00:00:00"}, {-5, F::S, "00"},
    };
    // 3725 s is 1 h, 2 min and 5 s. The shorter formats drop the larger units instead of folding
    // them in, so MS gives "02:05" and not "62:05". Hours may grow past two digits, and negative
    // times show as zero.
    for (const Case& c : cases) EXPECT_EQ(FormatUtility::FormatToTime(c.seconds, c.format), c.text) << c.seconds;
    EXPECT_THROW(FormatUtility::FormatToTime(1, static_cast<F>(7)), std::out_of_range);
    EXPECT_EQ(FormatUtility::ToInt(true), 1);
    EXPECT_EQ(FormatUtility::ToInt(false), 0);
}

TEST(FormatUtilityTest, MetricPrefix) {
    std::pair<long long, const char*> cases[] = {
        {-20000, "-20000"}, {1000, "1000"}, {1001, "1K"}, {1000000, "1000K"}, {2500000, "2M"},
        {1000000000, "1000M"}, {3000000001LL, "3G"},
    };
    // A prefix starts only above its bound: 1000 stays, 1001 becomes "1K", and a million is still
    // "1000K". Fractions are cut, not rounded, so 2500000 gives "2M".
    for (auto& [value, text] : cases) EXPECT_EQ(FormatUtility::FormatWithMetricPrefix(value), text) << value;
}

}  // namespace
