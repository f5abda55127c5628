// The time-limited offer's clock, display formats and saved form.
#include <gtest/gtest.h>

#include "offers/TimeOffer.h"

namespace {

std::int64_t clockNow = 2'200'000'000;  // past 2038: the times are 64-bit
std::int64_t FakeNow() { return clockNow; }

OfferItem Offer(int seconds) {
    OfferItem item;
    item.Id = "t";
    item.Data = std::make_shared<OfferData>();
    item.Data->time = seconds;
    return item;
}

class TimeOfferTest : public ::testing::Test {
protected:
    void SetUp() override { TimeOffer::Now = FakeNow; }
    void TearDown() override { TimeOffer::Now = nullptr; }
};

}  // namespace

TEST_F(TimeOfferTest, TheFormatFollowsTheDurationAndReadsTheTimeLeft) {
    struct Case {
        int duration, passed;
        const char* shown;
    } cases[] = {
        {60, 0, "00"},          // S: seconds within the minute
        {3600, 1, "59:59"},     // MS
        {3600, 0, "00:00"},     // MS reads minutes within the hour
        {3601, 0, "01:00:01"},  // HMS
        {7200, 7300, "00:00:00"},
    };
    for (const auto& c : cases) {
        TimeOffer offer(Offer(c.duration));
        offer.StartTimer();
        clockNow += c.passed;
        EXPECT_EQ(offer.TimeLeftString(), c.shown) << c.duration << " " << c.passed;
        clockNow -= c.passed;
    }
}

TEST_F(TimeOfferTest, ASavedOfferComesBackWithItsUtcStartAndAFutureStartCountsAsNow) {
    TimeOffer offer(Offer(600));
    offer.StartTimer();
    std::string saved = offer.ToJson();
    EXPECT_NE(saved.find("\"StartTime\":\"2039-09-18T23:06:40Z\""), std::string::npos) << saved;
    clockNow += 100;
    auto loaded = TimeOffer::FromJson(saved);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->Id(), "t");
    EXPECT_EQ(loaded->TimeLeft(), 500);

    // A start with an offset, and one ahead of the clock (the device's clock was set back).
    auto shifted = TimeOffer::FromJson(
        R"({"Offer":{"Id":"t","Data":{"time":600}},"Started":true,"StartTime":"2039-09-19T00:06:40+01:00"})");
    ASSERT_TRUE(shifted.has_value());
    EXPECT_EQ(shifted->TimeLeft(), 500);
    clockNow -= 1000;
    EXPECT_EQ(loaded->TimeLeft(), 600);

    for (const char* broken : {"", "[]", "{\"Offer\":{}, \"StartTime\":\"yesterday\"}", "not json"})
        EXPECT_FALSE(TimeOffer::FromJson(broken).has_value()) << broken;
    clockNow = 2'200'000'000;
}
