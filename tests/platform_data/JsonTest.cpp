/*
 * Checks ParseJson, which reports failure by its return value and an optional message, and
 * JsonValue, which reads a member as the type of its fallback. Bad text, deep nesting and members
 * of the wrong type must all end in a defined result instead of an exception or a crash.
 */
#include <gtest/gtest.h>

#include "platform/data/Json.h"

namespace engine {
namespace {

TEST(Json, ParsesAndKeepsKeyOrder) {
    Json j;
    std::string error = "untouched";
    ASSERT_TRUE(ParseJson(R"({"zeta": 1, "alpha": [true, null], "mid": "x"})", j, &error));
    EXPECT_EQ(error, "untouched");
    EXPECT_EQ(j.dump(), R"({"zeta":1,"alpha":[true,null],"mid":"x"})");
}

TEST(Json, BadTextGivesNullAndReason) {
    for (const char* text : {"", "{", "{\"a\":}", "[1,2", "nul", "{\"a\":1} trailing"}) {
        // The old content must be gone after a failure, so that a caller who ignores the result
        // doesn't work with stale data.
        Json j = Json::object({{"stale", 1}});
        std::string error;
        EXPECT_FALSE(ParseJson(text, j, &error)) << text;
        EXPECT_TRUE(j.is_null()) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    Json j;
    EXPECT_FALSE(ParseJson("{", j));  // no error pointer needed
}

TEST(Json, NestingPastTheLimitIsRefusedWithoutRecursing) {
    // Depth 3 with square brackets gives "[[[]]]".
    auto nested = [](int depth, char open, char close) {
        return std::string(depth, open) + std::string(depth, close);
    };
    Json j;
    std::string error;
    EXPECT_TRUE(ParseJson(nested(kMaxJsonDepth, '[', ']'), j, &error)) << error;
    // One past the limit tests the boundary; 100000 is deep enough to endanger the stack of a
    // parser that recurses.
    for (int depth : {kMaxJsonDepth + 1, 100000}) {
        EXPECT_FALSE(ParseJson(nested(depth, '[', ']'), j, &error)) << depth;
        EXPECT_TRUE(j.is_null());
        EXPECT_NE(error.find("nested too deep"), std::string::npos) << error;
    }
    std::string objects;
    // The same for objects, where a key stands between the braces, so the depth can't be judged
    // from adjacent brackets alone.
    for (int i = 0; i < 50000; ++i) objects += "{\"a\":";
    objects += "1" + std::string(50000, '}');
    EXPECT_FALSE(ParseJson(objects, j, &error));
    // Brackets inside strings are text, not nesting.
    EXPECT_TRUE(ParseJson("{\"a\":\"" + std::string(1000, '[') + "\"}", j, &error)) << error;
}

TEST(Json, TypedReadsFallBackOnMissingOrWrongType) {
    Json j;
    ASSERT_TRUE(ParseJson(R"({"i": 7, "neg": -3, "f": 2.5, "s": "text", "b": true, "big": 5000000000,
                             "arr": [1], "null": null})",
                          j));
    EXPECT_EQ(JsonValue(j, "i", 0), 7);
    EXPECT_EQ(JsonValue(j, "neg", 0), -3);
    EXPECT_EQ(JsonValue(j, "missing", 42), 42);
    EXPECT_EQ(JsonValue(j, "s", 42), 42);
    EXPECT_EQ(JsonValue(j, "f", 42), 42);            // a float is not an int
    EXPECT_EQ(JsonValue(j, "b", 42), 42);
    EXPECT_EQ(JsonValue(j, "null", 42), 42);
    EXPECT_EQ(JsonValue(j, "big", 42), 42);          // does not fit an int
    // The same member that doesn't fit an int is read once the caller names a wider type.
    EXPECT_EQ(JsonValue<int64_t>(j, "big", 0), 5000000000);
    // A negative number gives the fallback and doesn't wrap around to 4294967293.
    EXPECT_EQ(JsonValue<unsigned>(j, "neg", 9u), 9u);
    EXPECT_FLOAT_EQ(JsonValue(j, "f", 0.0f), 2.5f);
    EXPECT_DOUBLE_EQ(JsonValue(j, "i", 0.0), 7.0);   // an int reads as a float
    EXPECT_DOUBLE_EQ(JsonValue(j, "s", 1.5), 1.5);
    // A literal as fallback reads a string; the number 7 below isn't converted to text.
    EXPECT_EQ(JsonValue(j, "s", "none"), "text");
    EXPECT_EQ(JsonValue(j, "i", "none"), "none");
    EXPECT_EQ(JsonValue(j, "b", false), true);
    // Numbers don't count as booleans, not even nonzero ones.
    EXPECT_EQ(JsonValue(j, "i", false), false);
    EXPECT_EQ(JsonValue(j, "arr", Json()), Json::array({1}));
}

TEST(Json, TypedReadsOnNonObjectFallBack) {
    // The string "i" equals the key looked for, but only an object has members.
    for (const Json& j : {Json(), Json::array({1, 2}), Json("i"), Json(3)})
        EXPECT_EQ(JsonValue(j, "i", 11), 11) << j.dump();
}

}  // namespace
}  // namespace engine
