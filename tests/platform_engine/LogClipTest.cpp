/*
 * Checks that overlong text is cut, with a marker giving the number of bytes lost, both in log
 * lines and in recorded analytics events.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/sdk/AnalyticsLog.h"
#include "support/EngineFixture.h"

namespace {

class LogClipTest : public EngineFixture {};

// "abcé" has 5 bytes; a cut at 4 would split the last letter, so 3 are kept and 2 counted as lost.
TEST_F(LogClipTest, LongLinesAndRecordedTextsAreCutWithAMarker) {
    EXPECT_EQ(engine::Log::Clip("short", 10), "short");
    // "é" is two bytes: the cut backs off rather than splitting it.
    EXPECT_EQ(engine::Log::Clip("abcé", 4), "abc... [2 more bytes cut]");

    engine::Log::Capture capture;
    engine::Log::Error("x" + std::string(100000, 'y'));
    auto lines = capture.Lines();
    ASSERT_EQ(lines.size(), 1u);
    // The marker comes on top of the limit, so the bound leaves 64 bytes for it.
    EXPECT_LT(lines[0].size(), engine::Log::kMaxLine + 64);
    EXPECT_NE(lines[0].find("more bytes cut]"), std::string::npos);

    engine::AnalyticsLog::Append(engine::AnalyticsLog::kAnalyticsFile, "test",
                                 {{"event", std::string(5000, 'e')}, {"params", {{"p", std::string(5000, 'p')}}}});
    auto records = engine::AnalyticsLog::Read(engine::AnalyticsLog::kAnalyticsFile);
    ASSERT_EQ(records.size(), 1u);
    // Nested parameter values are cut like the top-level event name.
    for (const std::string& text : {records[0]["event"].get<std::string>(), records[0]["params"]["p"].get<std::string>()}) {
        EXPECT_LT(text.size(), 1100u);
        EXPECT_NE(text.find("more bytes cut]"), std::string::npos);
    }
}

}  // namespace
