/*
 * Exercises three small services through their public calls: preferences that keep booleans as
 * integers, error logging with a group prefix, and JSON records. The preference and logger tests
 * run inside the engine fixture, while the JSON tests need no engine. Those go through one record
 * type, Holder, which is written to text and read back to show that both directions agree on one
 * format.
 */
#include <gtest/gtest.h>

#include <map>

#include "framework/persistence/JSONDataSerializer.h"
#include "framework/log/Logger.h"
#include "framework/log/LoggerConfiguration.h"
#include "framework/persistence/PersistenceManager.h"
#include "platform/core/Log.h"
#include "support/EngineFixture.h"

namespace {

class FrameworkBasics : public EngineFixture {};

TEST_F(FrameworkBasics, BoolsAreIntegersReadTrueWhenPositive) {
    struct Case { int stored; bool expected; };
    // The default handed to GetBool is the opposite of the expected answer, so a read that ignored
    // the stored value would fail. The row with -1 shows that the test is "greater than zero", not
    // "non-zero".
    for (Case c : {Case{5, true}, Case{1, true}, Case{0, false}, Case{-1, false}}) {
        PersistenceManager::SetInt("flag", c.stored);
        EXPECT_EQ(PersistenceManager::GetBool("flag", !c.expected), c.expected) << c.stored;
    }
    EXPECT_TRUE(PersistenceManager::GetBool("missing", true));
    PersistenceManager::SetBool("b", true);
    EXPECT_EQ(PersistenceManager::GetInt("b", 0), 1);
    EXPECT_EQ(PersistenceManager::GetString("nothing", "dflt"), "dflt");
}

TEST_F(FrameworkBasics, ErrorLinesCarryTheGroupAndOthersWriteNothing) {
    engine::Log::Capture log;
    Logger::LogErrorFormat("Bundle {0} failed", "ASSET_BUNDLES", 42);
    Logger::LogError("plain");
    Logger::LogWarning("ignored", "UI");
    Logger::Log("ignored");
    // Error lines show up when asking from Info, so a count of exactly two also proves that the
    // warning and the plain Log call wrote nothing.
    auto lines = log.Lines(engine::Log::Level::Info);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "[ASSET_BUNDLES] Bundle 42 failed");
    EXPECT_EQ(lines[1], "[UNGROUPED] plain");
    EXPECT_EQ(Logger::GetLoggerConfiguration().LogGroups.size(), 1u);
}

struct Holder {
    std::map<std::string, int> Prizes;
    std::optional<std::string> Note;
    int Count = 0;
    // One member list serves both writing and reading, with the visitor deciding the direction.
    // The order of the calls is the order in the text, so Prizes comes before Count in the
    // expected strings.
    template <class V> void Members(V& v) {
        v("Prizes", JsonRecords::AsKeyValueArray(Prizes));
        v("Note", Note);
        v("Count", Count);
    }
};

TEST(JsonRecordTest, DictionaryIsAnArrayOfKeyValueObjectsAndNullsAreLeftOut) {
    Holder h;
    h.Prizes = {{"a", 1}, {"b", 2}};
    std::string text = JSONDataSerializer::SerializeObject(h);
    // Note has no value here and its name is missing from the text. An empty map is different: it
    // is still written, as [].
    EXPECT_EQ(text, R"({"Prizes":[{"Key":"a","Value":1},{"Key":"b","Value":2}],"Count":0})");
    Holder back = JSONDataSerializer().Deserialize<Holder>(text);
    EXPECT_EQ(back.Prizes, h.Prizes);
    EXPECT_EQ(JSONDataSerializer::SerializeObject(Holder{}), R"({"Prizes":[],"Count":0})");
}

TEST(JsonRecordTest, ReadingIsLenientAboutOrderAndUnknownMembersButNotBrokenEntries) {
    auto h = JSONDataSerializer().Deserialize<Holder>(R"({"Extra":true,"Prizes":[{"Value":3,"Key":"x"}],"Note":null})");
    EXPECT_EQ(h.Prizes.at("x"), 3);
    EXPECT_FALSE(h.Note);
    // An entry without a Key is refused, and so is a list that repeats Key "a" without values.
    // Both give the same ReadError as text that is not JSON.
    EXPECT_THROW(JSONDataSerializer().Deserialize<Holder>(R"({"Prizes":[{"Value":3}]})"), JsonRecords::ReadError);
    EXPECT_THROW(JSONDataSerializer().Deserialize<Holder>(R"({"Prizes":[{"Key":"a"},{"Key":"a"}]})"), JsonRecords::ReadError);
    EXPECT_THROW(JSONDataSerializer().Deserialize<Holder>("{not json"), JsonRecords::ReadError);
    // Tag values read a null into the member; stored files skip it.
    Holder tag = JsonRecords::FromJson<Holder>(engine::Json::parse(R"({"Count":null})"));
    EXPECT_EQ(tag.Count, 0);
}

}  // namespace
