#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <string>
#include <vector>

#include "game_core/economy/CountCoinsAbsence.h"
#include "game_core/DateTime.h"
#include "game_core/player/TableRecord.h"

using Tollgrove::Enums::Sort;

namespace {

// A numeric facet with the decimal comma, for the C++ side of the process locale.
struct CommaPunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

// Runs the body under a process locale whose decimal separator is a comma: always the C++ global
// locale with a comma facet, and the C library's locale when one of these is installed.
class CommaLocale {
public:
    CommaLocale() : oldCxx_(std::locale::global(std::locale(std::locale::classic(), new CommaPunct))) {
        oldC_ = std::setlocale(LC_ALL, nullptr);
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "ru_RU.UTF-8", "nl_NL.UTF-8"})
            if (std::setlocale(LC_ALL, name)) {
                cName_ = name;
                break;
            }
    }
    ~CommaLocale() {
        std::setlocale(LC_ALL, oldC_.c_str());
        std::locale::global(oldCxx_);
    }
    // Empty when no comma locale is installed: then only the C++ locale is switched.
    const std::string& CName() const { return cName_; }

private:
    std::locale oldCxx_;
    std::string oldC_;
    std::string cName_;
};

struct FloatCase {
    float value;
    const char* text;
};

// Seven significant digits at most, trailing zeros dropped, exponent form from 1E+07 up and
// 1E-05 down.
const FloatCase kFloats[] = {
    {0.0f, "0"},
    {1.0f, "1"},
    {-2.5f, "-2.5"},
    {0.1f, "0.1"},
    {-8.888f, "-8.888"},
    {359.99f, "359.99"},
    {1.0f / 3.0f, "0.3333333"},
    {123456.7f, "123456.7"},
    {1234567.0f, "1234567"},
    {9999999.0f, "9999999"},
    {12345678.0f, "1.234568E+07"},
    {10000000.0f, "1E+07"},
    {0.0001f, "0.0001"},
    {0.00001f, "1E-05"},
    {-0.000012345f, "-1.2345E-05"},
    {3.0e-38f, "3E-38"},
    {16777216.0f, "1.677722E+07"},
    {-1.0e20f, "-1E+20"},
};

void ExpectFloatTable() {
    for (const auto& c : kFloats) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TableRecord::FloatText(c.value), c.text);
        auto back = TableRecord::ParseFloat(c.text);
        ASSERT_TRUE(back.has_value());
        // What was written reads back as the same text: the round trip is stable.
        EXPECT_EQ(TableRecord::FloatText(*back), c.text);
    }
}

struct DateCase {
    int y, mo, d, h, mi, s;
    const char* invariant;
    const char* ticks;
};

const DateCase kDates[] = {
    {1, 1, 1, 0, 0, 0, "01/01/0001 00:00:00", "4611686018427387904"},
    {1970, 1, 1, 0, 0, 0, "01/01/1970 00:00:00", "5233041986427387904"},
    {2024, 2, 29, 23, 59, 59, "02/29/2024 23:59:59", "5250134498417387904"},
    {2000, 12, 31, 12, 5, 9, "12/31/2000 12:05:09", "5242824629517387904"},
    {9999, 12, 31, 23, 59, 59, "12/31/9999 23:59:59", "7767064994417387904"},
};

void ExpectDateTable() {
    for (const auto& c : kDates) {
        SCOPED_TRACE(c.invariant);
        auto date = DateTime::FromParts(c.y, c.mo, c.d, c.h, c.mi, c.s);
        ASSERT_TRUE(date.has_value());
        EXPECT_EQ(date->ToInvariantText(), c.invariant);
        EXPECT_EQ(DateTime::ParseInvariant(c.invariant), *date);
        EXPECT_EQ(date->ToTickText(), c.ticks);
        EXPECT_EQ(DateTime::FromTickText(c.ticks), date);
    }
}

}  // namespace

TEST(SaveFormatTest, FloatsAndDatesUnderTheClassicLocale) {
    ExpectFloatTable();
    ExpectDateTable();
}

TEST(SaveFormatTest, FloatsAndDatesUnderACommaLocale) {
    CommaLocale locale;
    if (locale.CName().empty())
        std::printf("note: no comma C locale is installed; only the C++ global locale uses a decimal comma\n");
    else
        std::printf("note: C locale %s\n", locale.CName().c_str());
    ExpectFloatTable();
    ExpectDateTable();
    // A record written here reads back with the same numbers anywhere.
    TableRecord record{Sort::Silver, {1.25f, -0.8f, -8.888f}, {0.0f, 359.5f, 90.0f}};
    auto data = record.ToData();
    EXPECT_EQ(data, (std::vector<std::string>{"6", "1.25", "-0.8", "-8.888", "0", "359.5", "90"}));
    auto back = TableRecord::Decode(data);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->Sort, Sort::Silver);
    EXPECT_FLOAT_EQ(back->Position.z, -8.888f);
    EXPECT_FLOAT_EQ(back->Euler.y, 359.5f);
}

TEST(SaveFormatTest, TableRecordsThatDoNotFitAreRefused) {
    const std::vector<std::vector<std::string>> bad = {
        {"6", "1", "2", "3", "0", "0"},            // six texts
        {"6", "1", "2", "3", "0", "0", "0", "0"},  // eight
        {"20", "1", "2", "3", "0", "0", "0"},      // no such sort
        {"-1", "1", "2", "3", "0", "0", "0"},
        {"x", "1", "2", "3", "0", "0", "0"},
        {"6", "1,5", "2", "3", "0", "0", "0"},  // a decimal comma
        {"6", " 1", "2", "3", "0", "0", "0"},
        {"6", "1", "2", "3", "0", "0", "NaN"},
        {"6", "1", "2", "3", "0", "0", "1E+99"},
        {"6", "", "2", "3", "0", "0", "0"},
    };
    for (const auto& data : bad) EXPECT_FALSE(TableRecord::Decode(data).has_value()) << data[0] << " " << data[1];
    auto ok = TableRecord::Decode({"17", "1E-05", "+2", "3.5", "0", "0", "0"});
    ASSERT_TRUE(ok.has_value());
    EXPECT_FLOAT_EQ(ok->Position.x, 1e-5f);
}

TEST(SaveFormatTest, DateTextsThatDoNotParse) {
    for (const char* text : {"", "13/01/2020 00:00:00", "02/30/2021 10:00:00", "2020-01-01 00:00:00",
                             "1/1/2020 0:00:00", "01/01/2020 24:00:00", "01/01/2020 00:00:00 "})
        EXPECT_EQ(DateTime::ParseInvariant(text), DateTime()) << text;
    EXPECT_FALSE(DateTime::FromTickText("").has_value());
    EXPECT_FALSE(DateTime::FromTickText("12ab").has_value());
    // A date of another kind (no UTC bit, or the local bit) still reads its 62 tick bits.
    auto plain = DateTime::FromTickText("621355968000000000");
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(plain->Year(), 1970);
}

TEST(SaveFormatTest, SecondsAwayRoundHalfUpAndTruncateTowardZero) {
    DateTime now = *DateTime::FromParts(2024, 5, 1, 12, 0, 0);
    DateTime::SetClockForTests([now] { return now; });
    CountCoinsAbsence absence;
    EXPECT_EQ(absence.CalculateSeconds(now.AddSeconds(-10.4)), 10);
    EXPECT_EQ(absence.CalculateSeconds(now.AddSeconds(-10.5)), 11);
    EXPECT_EQ(absence.CalculateSeconds(now.AddSeconds(3.0)), -2);  // -3 + 0.5, truncated
    EXPECT_EQ(absence.CalculateSeconds(DateTime()), 2147483647);    // clamped, not wrapped
    EXPECT_EQ(absence.CalculateCoins(now.AddSeconds(-1000), 300.0f), 3);
    EXPECT_EQ(absence.CalculateCoins(now.AddSeconds(-1000), 0.0f), 0);
    DateTime::SetClockForTests(nullptr);
}
