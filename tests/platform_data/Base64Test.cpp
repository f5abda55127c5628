/*
 * Checks Base64 in both directions: known pairs, round trips over many lengths, tolerated
 * whitespace and refused input. Decode reports failure by its return value and replaces the output
 * vector in either case.
 */
#include <gtest/gtest.h>

#include <random>

#include "platform/data/Base64.h"

namespace engine {
namespace {

std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

TEST(Base64, KnownVectorsBothWays) {
    // The lengths cover zero, one and two padding characters. For "f", 0x66, the bits split into
    // 011001 and 100000, which are 25 and 32, or "Zg", and two padding characters fill the group.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},          {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (auto [plain, encoded] : cases) {
        EXPECT_EQ(Base64::Encode(std::string_view(plain)), encoded);
        // Old content shows that Decode replaces the vector instead of appending to it.
        std::vector<uint8_t> out{9, 9};
        ASSERT_TRUE(Base64::Decode(encoded, out)) << encoded;
        EXPECT_EQ(out, Bytes(plain)) << encoded;
    }
    // These 24 bits split into 62, 63, 62, 63, which covers the two symbols of the alphabet that
    // aren't letters or digits.
    EXPECT_EQ(Base64::Encode(std::vector<uint8_t>{0xFB, 0xFF, 0xBF}), "+/+/");
}

TEST(Base64, RoundTripsEveryByteAndLength) {
    std::mt19937 rng(7);
    for (size_t len = 0; len < 300; ++len) {
        std::vector<uint8_t> data(len);
        // Short inputs count up from 0; from 256 bytes on they are random, with a fixed seed so
        // that a failure repeats.
        for (size_t i = 0; i < len; ++i) data[i] = static_cast<uint8_t>(len < 256 ? i : rng());
        std::string text = Base64::Encode(data);
        EXPECT_EQ(text.size() % 4, 0u);
        std::vector<uint8_t> back;
        ASSERT_TRUE(Base64::Decode(text, back)) << len;
        EXPECT_EQ(back, data) << len;
    }
}

TEST(Base64, SkipsWhitespace) {
    std::vector<uint8_t> out;
    // Whitespace may stand even before the padding, and it doesn't count towards the multiple of
    // four.
    ASSERT_TRUE(Base64::Decode(" Zm9v\r\nYmE\t=\n", out));
    EXPECT_EQ(out, Bytes("fooba"));
}

TEST(Base64, RejectsMalformedInput) {
    const char* bad[] = {
        "Zg",         // padding left out
        "Zg=",        // length not a multiple of four
        "Zm9vY",      //
        "Z===",       // three padding characters
        "====",       //
        "Zg==Zg==",   // padding in the middle
        "Zm=v",       //
        "Zm9v!A==",   // not in the alphabet
        "-_8=",       // URL-safe alphabet is not accepted
        "Zm9\x80",    // high byte
    };
    for (const char* text : bad) {
        std::vector<uint8_t> out{1, 2, 3};
        EXPECT_FALSE(Base64::Decode(text, out)) << text;
        EXPECT_TRUE(out.empty()) << text;
    }
}

}  // namespace
}  // namespace engine
