/*
 * Covers which copy of the tags the manager takes when it starts: the one built into the package
 * or the one stored by an earlier refresh. The stored copy consists of an encrypted file and a
 * version kept in the preferences, and the tests set the two separately. The version decides which
 * copy is tried, and a stored copy that can't be used gives way to the built-in one. No server is
 * named, so no download can change the outcome.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ConfigFixture.h"
#include "framework/persistence/LocalCrypt.h"
#include "platform/physics/Physics.h"
#include "platform/core/Log.h"

namespace {

using StartupChoiceTest = ConfigFixture;

// The default of -1 stands for "no version stored", which no test here writes as a real version.
int StoredVersionPref() { return engine::Preferences::GetInt("ConfigVersion", -1); }

TEST_F(StartupChoiceTest, FreshInstallTakesTheBuiltInCopyAndWritesNothing) {
    WriteBuild(3, ValidTags({{"marker", "built-in"}}));
    ResourcesManager* manager = StartManager();
    EXPECT_EQ(manager->GetObjectByTag<std::string>("marker"), "built-in");
    // Using the built-in copy on a first start stores neither file nor version, so the next start
    // again finds only the built-in one.
    EXPECT_FALSE(engine::Files::Exists(StoredConfigPath()));
    EXPECT_EQ(StoredVersionPref(), -1);
}

TEST_F(StartupChoiceTest, TheNewerOfStoredAndBuiltInWins) {
    struct Case {
        const char* what;
        int builtIn, stored;
        const char* marker;  // the copy taken
    } cases[] = {
        // An update with a newer built-in copy also stores it.
        {"newer built-in", 5, 4, "built-in"},
        {"newer stored", 1, 7, "stored"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Engine::Reset();
        engine::Physics::Install();
        WriteBuild(c.builtIn, ValidTags({{"marker", "built-in"}}));
        // The file has to be encrypted as a real refresh leaves it. Plain JSON would count as a
        // corrupt copy, and the row would test the fallback instead.
        engine::Files::WriteText(StoredConfigPath(), LocalCrypt::Crypt(ValidTags({{"marker", "stored"}}).dump()));
        engine::Preferences::SetInt("ConfigVersion", c.stored);
        ResourcesManager* manager = StartManager();
        EXPECT_EQ(manager->GetObjectByTag<std::string>("marker"), c.marker);
        // With 5 built in and 4 stored the preference becomes 5, and with 1 and 7 it stays 7. The
        // file checked next must hold the same copy, so version and content never disagree.
        EXPECT_EQ(StoredVersionPref(), std::max(c.builtIn, c.stored));
        EXPECT_EQ(engine::Json::parse(StoredConfigText())["marker"], c.marker);
    }
}

TEST_F(StartupChoiceTest, ACorruptStoredCopyFallsBackToTheBuiltInOne) {
    struct Case {
        const char* what;
        std::optional<std::string> fileContent;  // none: no file at all
    } cases[] = {
        {"missing file", std::nullopt},
        {"empty file", ""},
        {"not Base64", "%%% not base64 %%%"},
        {"not JSON", LocalCrypt::Crypt("{ half an object")},
        {"not an object", LocalCrypt::Crypt("[1, 2, 3]")},
        {"no game settings", LocalCrypt::Crypt(R"({"games": [], "lobby": {}})")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Engine::Reset();
        engine::Physics::Install();
        // The previous row's file is still on disk, and the "missing file" row writes none, so it
        // is deleted before each row.
        engine::Files::Delete(StoredConfigPath());
        WriteBuild(1, ValidTags({{"marker", "built-in"}}));
        if (c.fileContent) engine::Files::WriteText(StoredConfigPath(), *c.fileContent);
        // Version 2 beats the built-in 1, so the manager tries the stored copy first. With a lower
        // number it would take the built-in tags straight away, and the broken file would go
        // unnoticed.
        engine::Preferences::SetInt("ConfigVersion", 2);
        engine::Log::Capture log;
        ResourcesManager* manager = StartManager();
        EXPECT_EQ(manager->GetObjectByTag<std::string>("marker"), "built-in");
        EXPECT_TRUE(log.Contains("[UNGROUPED] SetTagsFromLastConfig error"));
        // The stored version falls back to the built-in one.
        EXPECT_EQ(StoredVersionPref(), -1);
    }
}

TEST_F(StartupChoiceTest, AMissingOrBrokenBuiltInCopyLeavesNoTags) {
    WriteBuild(1, ValidTags());
    // Only the tag file is overwritten, so the build configuration itself stays readable and the
    // failure comes from the tags alone.
    engine::Files::WriteText(packageDir / "Configuration" / "TagConfig.json", "not json");
    engine::Log::Capture log;
    ResourcesManager* manager = StartManager();
    // With no stored copy to turn to either, the manager still starts and answers null for a tag,
    // so callers must be ready for that.
    EXPECT_EQ(manager->FindTag("game_settings"), nullptr);
    EXPECT_TRUE(log.Contains("The built-in configuration Configuration/TagConfig can't be used"));
}

}  // namespace
