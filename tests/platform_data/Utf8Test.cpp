/*
 * Runs one table of byte sequences through Utf8::Decode and Utf8::IsValid. Decode replaces broken
 * parts with U+FFFD, and IsValid must agree with it about which inputs are broken.
 */
#include <gtest/gtest.h>

#include "platform/data/Utf8.h"

namespace engine {
namespace {

const std::string R = "\xEF\xBF\xBD";  // U+FFFD

// The expected text equals the input exactly when the input is valid; the IsValid test relies on
// this.
struct Case {
    const char* what;
    std::string input;
    std::string expected;
};

std::vector<Case> Cases() {
    using namespace std::string_literals;
    // A cut-off sequence that began correctly gives one replacement: E2 82 is a proper start, so
    // it counts once. A byte that can't follow its lead ends the sequence at once: after E0 the
    // next byte must be at least A0, so E0 80 AF gives three.
    return {
        {"ascii", "abc", "abc"},
        {"embedded nul", "a\0b"s, "a\0b"s},
        {"two bytes", "\xC3\xA9", "\xC3\xA9"},
        {"three bytes", "\xE2\x82\xAC", "\xE2\x82\xAC"},
        {"four bytes", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        {"highest code point", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
        {"replacement char itself", R, R},
        {"overlong two bytes", "\xC0\xAF", R + R},
        {"overlong C1", "\xC1\xBF", R + R},
        {"overlong three bytes", "\xE0\x80\xAF", R + R + R},
        {"overlong four bytes", "\xF0\x80\x80\xAF", R + R + R + R},
        {"high surrogate", "\xED\xA0\x80", R + R + R},
        {"low surrogate", "\xED\xBF\xBF", R + R + R},
        {"above U+10FFFF", "\xF4\x90\x80\x80", R + R + R + R},
        {"F5 lead", "\xF5\x80", R + R},
        {"lone continuation", "a\x80z", "a" + R + "z"},
        {"FF FE", "\xFF\xFE", R + R},
        {"truncated three bytes mid-text", "\xE2\x82z", R + "z"},
        {"truncated four bytes at end", "x\xF0\x9F\x98", "x" + R},
        {"lead cut by another lead", "\xC3\xC3\xA9", R + "\xC3\xA9"},
        // The maximal-subpart example from the Unicode standard.
        {"mixed", "\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64",
         "a" + R + R + R + "b" + R + "c" + R + R + "d"},
    };
}

TEST(Utf8, ReplacesEachMaximalInvalidSubpart) {
    for (const Case& c : Cases()) {
        EXPECT_EQ(Utf8::Decode(c.input), c.expected) << c.what;
        // The overload for byte vectors must give the same result as the one for strings.
        std::vector<uint8_t> bytes(c.input.begin(), c.input.end());
        EXPECT_EQ(Utf8::Decode(bytes), c.expected) << c.what;
    }
}

TEST(Utf8, IsValidExactlyWhenNothingIsReplaced) {
    for (const Case& c : Cases()) {
        EXPECT_EQ(Utf8::IsValid(c.input), c.input == c.expected) << c.what;
        // Whatever went in, the decoded text is valid, so decoding it again would change nothing.
        EXPECT_TRUE(Utf8::IsValid(Utf8::Decode(c.input))) << c.what;
    }
}

}  // namespace
}  // namespace engine
