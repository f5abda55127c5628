/*
 * Checks the key-value preferences both in memory and as JSON in the data folder. Setters change
 * memory only, Save writes prefs.json, and after Reset the next read takes its values from the
 * file again. The tests use that cycle to prove what survives a trip to disk, and write the file
 * by hand to see how odd or broken content is met. Reads never convert between types, except from
 * int to float.
 */
#include <cmath>
#include <limits>

#include "TempDataDir.h"
#include "platform/core/Log.h"
#include "platform/data/Json.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

class PreferencesTest : public TempDataDir {
protected:
    fs::path file() const { return dir_ / "prefs.json"; }
    void WritePrefs(const std::string& text) { ASSERT_TRUE(Files::WriteText(file(), text)); }
    // Parses the file itself, bypassing Preferences, so a test sees what was really written and
    // not what is held in memory.
    Json SavedJson() {
        std::string text;
        Json j;
        EXPECT_TRUE(Files::ReadText(file(), text));
        EXPECT_TRUE(ParseJson(text, j));
        return j;
    }
};

TEST_F(PreferencesTest, RoundTripsThroughTheDataFolder) {
    Preferences::SetInt("coins", 1250);
    Preferences::SetInt("debt", -7);
    // 0.1 has no exact binary form, so the exact comparison after the reload holds only if enough
    // digits are written.
    Preferences::SetFloat("volume", 0.1f);
    // A whole number must be stored so that it is still recognised as a float; written as a bare 3
    // it would come back as an int.
    Preferences::SetFloat("whole", 3.0f);
    Preferences::SetString("name", "Spieler \xE2\x82\xAC");
    EXPECT_EQ(Preferences::GetInt("coins", 0), 1250);  // seen before saving
    EXPECT_FALSE(fs::exists(file()));
    ASSERT_TRUE(Preferences::Save());

    // Drops the values in memory. Without this the reads below would pass even if the file were
    // wrong.
    Preferences::Reset();
    EXPECT_EQ(Preferences::GetInt("coins", 0), 1250);
    EXPECT_EQ(Preferences::GetInt("debt", 0), -7);
    EXPECT_EQ(Preferences::GetFloat("volume", 0), 0.1f);  // exactly the float that was set
    EXPECT_EQ(Preferences::GetFloat("whole", 0), 3.0f);
    EXPECT_EQ(Preferences::GetInt("whole", -1), -1);       // still a float after the trip
    EXPECT_EQ(Preferences::GetString("name"), "Spieler \xE2\x82\xAC");

    Json saved = SavedJson();
    ASSERT_TRUE(saved.is_object());
    EXPECT_EQ(saved["coins"], 1250);
    EXPECT_EQ(saved["name"], "Spieler \xE2\x82\xAC");
}

TEST_F(PreferencesTest, TypeMismatchReadsDefault) {
    Preferences::SetInt("i", 5);
    Preferences::SetFloat("f", 2.5f);
    // Looks like a number on purpose: GetInt must give the default and not parse the text.
    Preferences::SetString("s", "12");
    EXPECT_EQ(Preferences::GetInt("s", -1), -1);
    EXPECT_EQ(Preferences::GetInt("f", -1), -1);
    EXPECT_EQ(Preferences::GetFloat("s", -1.0f), -1.0f);
    EXPECT_EQ(Preferences::GetFloat("i", -1.0f), 5.0f);  // an int reads as a float
    EXPECT_EQ(Preferences::GetString("i", "def"), "def");
    EXPECT_EQ(Preferences::GetString("f", "def"), "def");
    EXPECT_EQ(Preferences::GetInt("missing", 9), 9);

    Preferences::SetString("i", "now text");  // a set replaces the type too
    EXPECT_EQ(Preferences::GetInt("i", -1), -1);
    EXPECT_EQ(Preferences::GetString("i"), "now text");
}

TEST_F(PreferencesTest, HandEditedValuesOutsideTheTypesReadDefault) {
    // Written before the first read, so the first Get loads it. 5000000000 is beyond the int limit
    // of 2147483647 and must read as the default, not as a wrapped number.
    WritePrefs(R"({"big": 5000000000, "flag": true, "list": [1], "none": null, "ok": 3})");
    EXPECT_EQ(Preferences::GetInt("big", -1), -1);
    EXPECT_EQ(Preferences::GetInt("flag", -1), -1);
    EXPECT_EQ(Preferences::GetString("list", "d"), "d");
    EXPECT_EQ(Preferences::GetFloat("none", -1.0f), -1.0f);
    EXPECT_EQ(Preferences::GetInt("ok", -1), 3);
    // A key holding null still exists, even though each typed read of it gives the default.
    EXPECT_TRUE(Preferences::HasKey("none"));
}

TEST_F(PreferencesTest, DeleteKeyAndDeleteAll) {
    Preferences::SetInt("a", 1);
    Preferences::SetInt("b", 2);
    EXPECT_TRUE(Preferences::HasKey("a"));
    Preferences::DeleteKey("a");
    // Deleting an unknown key is allowed and changes nothing.
    Preferences::DeleteKey("never there");
    EXPECT_FALSE(Preferences::HasKey("a"));
    EXPECT_TRUE(Preferences::HasKey("b"));
    ASSERT_TRUE(Preferences::Save());
    EXPECT_EQ(SavedJson(), Json::object({{"b", 2}}));

    Preferences::DeleteAll();
    EXPECT_FALSE(Preferences::HasKey("b"));
    ASSERT_TRUE(Preferences::Save());
    // Clearing everything saves an empty object, not a missing or empty file.
    EXPECT_EQ(SavedJson(), Json::object());
}

TEST_F(PreferencesTest, SaveBeforeAnyReadKeepsWhatIsOnDisk) {
    WritePrefs(R"({"coins": 10})");
    // Nothing has been read yet, so a Save that simply wrote the empty memory would wipe the 10
    // coins.
    ASSERT_TRUE(Preferences::Save());
    EXPECT_EQ(SavedJson(), Json::object({{"coins", 10}}));
}

TEST_F(PreferencesTest, LoadDropsUnsavedChanges) {
    Preferences::SetInt("coins", 1);
    ASSERT_TRUE(Preferences::Save());
    Preferences::SetInt("coins", 2);
    Preferences::Load();
    EXPECT_EQ(Preferences::GetInt("coins", 0), 1);
}

TEST_F(PreferencesTest, CorruptFileIsKeptAsideAndReadsEmpty) {
    // One text cut short, two that are valid JSON but not an object, and one that is no JSON at
    // all. All four count as corrupt.
    for (const std::string bad : {"{\"coins\": 12", "[1, 2]", "\"just text\"", "\x01\x02garbage"}) {
        SCOPED_TRACE(bad);
        WritePrefs(bad);
        Preferences::Reset();
        Log::Capture log;
        // This read triggers the load, which moves the bad file aside, logs one line and goes on
        // with no values.
        EXPECT_EQ(Preferences::GetInt("coins", -1), -1);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find("prefs.json.corrupt"), std::string::npos) << log.Lines()[0];

        std::string aside;
        // Each pass finds its own text here, so a newer corrupt file replaces the one kept before.
        ASSERT_TRUE(Files::ReadText(dir_ / "prefs.json.corrupt", aside));
        EXPECT_EQ(aside, bad);
        EXPECT_FALSE(fs::exists(file()));

        Preferences::SetInt("coins", 3);
        ASSERT_TRUE(Preferences::Save());
        EXPECT_EQ(SavedJson(), Json::object({{"coins", 3}}));
        // Still one line: once the bad file is out of the way, saving works without further
        // complaint.
        EXPECT_EQ(log.Lines().size(), 1u);
    }
}

TEST_F(PreferencesTest, NonFiniteFloatIsRefused) {
    Preferences::SetFloat("f", 1.5f);
    Log::Capture log;
    // JSON has no way to write NaN or infinity. The setter refuses them with a warning each and
    // keeps the 1.5.
    Preferences::SetFloat("f", std::numeric_limits<float>::quiet_NaN());
    Preferences::SetFloat("f", std::numeric_limits<float>::infinity());
    EXPECT_EQ(Preferences::GetFloat("f", 0), 1.5f);
    EXPECT_EQ(log.Lines(Log::Level::Warning).size(), 2u);
}

TEST_F(PreferencesTest, InvalidUtf8StringStillSaves) {
    // C3 opens a two-byte UTF-8 sequence, but a space follows. The stray byte comes back as
    // U+FFFD, the bytes EF BF BD, and the other keys are saved as usual.
    Preferences::SetString("name", "bad \xC3 byte");
    Preferences::SetInt("coins", 4);
    ASSERT_TRUE(Preferences::Save());
    Preferences::Reset();
    EXPECT_EQ(Preferences::GetInt("coins", 0), 4);
    EXPECT_EQ(Preferences::GetString("name"), "bad \xEF\xBF\xBD byte");
}

TEST_F(PreferencesTest, FailedSaveReportsFalse) {
    Preferences::SetInt("coins", 1);
    // Refuses the write at the first stage asked about. TearDown removes the hook.
    Files::SetWriteFaultForTests([](const fs::path&, Files::WriteStage) { return false; });
    Log::Capture log;
    EXPECT_FALSE(Preferences::Save());
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(Preferences::GetInt("coins", 0), 1);  // still in memory for the next try
}

}  // namespace
}  // namespace engine
