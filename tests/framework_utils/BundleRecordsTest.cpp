/*
 * Checks how a bundle's URL becomes a file name for the cache folder, and how the records that
 * carry such URLs behave. Names that could point outside that folder come back empty. The records
 * are checked for keeping their file name, for equality and for being read from JSON.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/persistence/JSONDataSerializer.h"
#include "framework/content/AssetBundleData.h"
#include "framework/content/AssetBundleObject.h"
#include "framework/content/UrlUtilities.h"

namespace {

TEST(UrlUtilitiesTest, FileNameIsTheLastSegmentOfTheUrlPath) {
    std::pair<const char*, const char*> cases[] = {
        {"https://cdn.example.test/bundles/room_3.data", "room_3.data"},
        {"https://cdn.example.test/bundles/room_3.data?v=7#top", "room_3.data"},
        {"http://127.0.0.1:8080/a%20b.bundle", "a%20b.bundle"},  // escapes kept as written
        {"file:///opt/game/bundles/lobby.bundle", "lobby.bundle"},
        {"room.bundle", "room.bundle"},  // not a URL: taken as it is
    };
    // Query and fragment are cut off before the name is taken: "room_3.data?v=7#top" gives
    // "room_3.data".
    for (auto& [url, name] : cases) EXPECT_EQ(UrlUtilities::GetFileNameByUrl(url), name) << url;
}

TEST(UrlUtilitiesTest, NamesThatCouldLeaveTheCacheFolderAreRefused) {
    const char* bad[] = {
        "",
        "https://cdn.example.test/bundles/",   // nothing after the last slash
        "https://cdn.example.test",            // no path at all
        "https://cdn.example.test/..",
        "https://cdn.example.test/.",
        "../../etc/passwd",                    // not a URL and holds a slash
        "..",
        "C:\\temp\\x.bundle",
    };
    // A refusal is an empty string and not an exception, so callers have to test for it before
    // building a path.
    for (const char* url : bad) EXPECT_EQ(UrlUtilities::GetFileNameByUrl(url), "") << url;
    // A backslash in a URL path counts as a separator.
    EXPECT_EQ(UrlUtilities::GetFileNameByUrl("https://cdn.example.test/a\\..\\..\\x.bundle"), "x.bundle");
    // The same rule can be asked directly for a bare name; a slash is enough to fail it.
    EXPECT_TRUE(UrlUtilities::IsSafeFileName("room.bundle"));
    EXPECT_FALSE(UrlUtilities::IsSafeFileName("a/b"));
}

TEST(AssetBundleRecordsTest, FileNameIsTakenOnceFromTheFirstUrl) {
    AssetBundleData data("https://cdn.example.test/one.bundle", 42, true);
    EXPECT_EQ(data.FileName(), "one.bundle");
    data.Url = "https://cdn.example.test/two.bundle";
    // The name stays with the first URL even after Url changes, so a record can't switch to
    // another cache file halfway.
    EXPECT_EQ(data.FileName(), "one.bundle");
}

// The checksum and name differ between a and b and match between a and c, so only the URL can
// decide the result.
TEST(AssetBundleRecordsTest, ObjectsAreEqualByUrlOnly) {
    AssetBundleObject a("https://x.test/p.bundle", 1, "Cat");
    AssetBundleObject b("https://x.test/p.bundle", 2, "Dog");
    AssetBundleObject c("https://x.test/q.bundle", 1, "Cat");
    EXPECT_TRUE(a.Equals(&b));
    EXPECT_FALSE(a.Equals(&c));
    EXPECT_FALSE(a.Equals(nullptr));
}

TEST(AssetBundleRecordsTest, ObjectReadsFromConfigurationJson) {
    auto o = JSONDataSerializer().Deserialize<AssetBundleObject>(
        R"({"AssetBundleUrl":"https://x.test/p.bundle","Crc":4294967295,"Name":"Scene1","Extra":1})");
    EXPECT_EQ(o.AssetBundleUrl, "https://x.test/p.bundle");
    // The largest unsigned 32-bit value; a signed field could not hold it. The unknown key "Extra"
    // is passed over.
    EXPECT_EQ(o.Crc, 4294967295u);
    EXPECT_EQ(o.Name, "Scene1");
    AssetBundleObject empty;
    EXPECT_EQ(empty.AssetBundleUrl, "");
    EXPECT_EQ(empty.Crc, 0u);
}

}  // namespace
