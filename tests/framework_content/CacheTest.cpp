/*
 * Tests the on-disk bundle cache: its size limits, its eviction order, its index file and the
 * clean-up of older data. The cache keeps an entry per file name plus an order of removal that
 * holds only the files not marked as required. Writes make room by evicting from the front of that
 * order, loads move a file to its back, and registry updates move files in and out of it. The
 * index info.data carries both across a restart, so several tests write that file by hand before
 * the cache is created.
 */
#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "framework/persistence/PersistenceManager.h"
#include "framework/content/AssetBundleData.h"
#include "platform/bundles/Caching.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/storage/Files.h"

namespace {

using Names = std::vector<std::string>;

class CacheTest : public ContentFixture {
protected:
    // Sizes are in megabytes. With the default minFree of 0 and the fixture's large freeSpace_,
    // only maxSize limits the cache. The pointer doesn't outlast Restart(), so tests that restart
    // call this again.
    Cache* MakeCache(int maxSize = 10, int minFree = 0) {
        MakeManager({"shipped.bundle"}, maxSize, minFree);
        return manager_->cache.Get();
    }
    // Gives an exact byte count, also for fractions: 1.5 gives 1572864 bytes.
    static std::vector<uint8_t> Megabytes(double mb) { return std::vector<uint8_t>(static_cast<size_t>(mb * 1024 * 1024), 7); }
    // Keys are bare file names, as in the cache's own entries, while the data holds a full URL.
    static std::map<std::string, std::shared_ptr<AssetBundleData>> Registry(const std::vector<std::pair<std::string, bool>>& files) {
        std::map<std::string, std::shared_ptr<AssetBundleData>> all;
        for (auto& [file, required] : files) all[file] = std::make_shared<AssetBundleData>("https://cdn.example/b/" + file, 0, required);
        return all;
    }
};

TEST_F(CacheTest, SizesCountWholeKilobytesAsMegabytes) {
    // Bytes are cut down to whole kilobytes before being divided by 1024: 2047 bytes count as 1
    // KB, and 1023 bytes as nothing.
    const std::vector<std::pair<size_t, float>> cases = {{1572864, 1.5f}, {1023, 0.0f}, {1024, 1.0f / 1024}, {2047, 1.0f / 1024}, {0, 0.0f}};
    for (auto [bytes, mb] : cases) EXPECT_FLOAT_EQ(Cache::SizeInMegabytes(bytes), mb) << bytes;
}

TEST_F(CacheTest, WritesEvictTheLeastRecentlyUsedAndNeverARequiredFile) {
    Cache* cache = MakeCache(10);
    ASSERT_TRUE(cache->Write("a.bundle", Megabytes(3), false));
    ASSERT_TRUE(cache->Write("keep.bundle", Megabytes(3), true));
    ASSERT_TRUE(cache->Write("b.bundle", Megabytes(3), false));
    EXPECT_EQ(cache->Statistic().OrderToRemove(), (Names{"a.bundle", "b.bundle"})) << "required files are not listed";
    cache->LoadFromFile("a.bundle", 0);  // a is now the most recently used
    EXPECT_EQ(cache->Statistic().OrderToRemove(), (Names{"b.bundle", "a.bundle"}));

    // The cache holds 9 of 10 MB, so 3 more don't fit. b.bundle is first in the order; without it
    // 6 MB remain, and the new file brings the total back to 9.
    ASSERT_TRUE(cache->Write("c.bundle", Megabytes(3), false));
    EXPECT_FALSE(cache->Exists("b.bundle"));
    EXPECT_FALSE(engine::Files::Exists(cache->CacheFolder() / "b.bundle"));
    EXPECT_TRUE(cache->Exists("a.bundle"));
    EXPECT_TRUE(cache->Exists("keep.bundle"));
    EXPECT_FLOAT_EQ(cache->OccupiedSize(), 9.0f);

    // Bigger than the whole cache: every evictable file goes, in order, then it is refused.
    int full = 0;
    auto sub = cache->NotEnoughDiskSpace.Subscribe([&] { ++full; });
    // With a and c gone, the required file still holds 3 MB, and 3 + 11 is over 10. The event
    // fires once for the refused write, not once per evicted file.
    EXPECT_FALSE(cache->Write("huge.bundle", Megabytes(11), false));
    EXPECT_EQ(full, 1);
    EXPECT_FALSE(cache->Exists("huge.bundle"));
    EXPECT_FALSE(cache->Exists("a.bundle"));
    EXPECT_FALSE(cache->Exists("c.bundle"));
    EXPECT_TRUE(cache->Exists("keep.bundle"));
    EXPECT_FALSE(engine::Files::Exists(cache->CacheFolder() / "huge.bundle"));
}

TEST_F(CacheTest, FitTestBoundaries) {
    Cache* cache = MakeCache(4, 10);
    ASSERT_TRUE(cache->Write("a.bundle", Megabytes(2), false));
    freeSpace_ = 100;
    EXPECT_TRUE(cache->Write("b.bundle", Megabytes(2), false)) << "total equal to the maximum fits";
    EXPECT_TRUE(cache->Exists("a.bundle"));

    Cache* other = cache;
    // A limit this high takes the size rule out of play, so free space alone decides the next
    // writes.
    other->MaxCacheSize = 1000;
    freeSpace_ = 12;  // 12 - 2 leaves exactly the minimum: not enough
    // The fixture reports a fixed number, so evicting files never raises the free space. That is
    // why the cache goes on removing files and still refuses the write.
    EXPECT_FALSE(other->Write("c.bundle", Megabytes(2), false));
    EXPECT_FALSE(other->Exists("a.bundle")) << "it evicted trying";
    // 13 - 2 leaves 11, above the minimum of 10.
    freeSpace_ = 13;
    EXPECT_TRUE(other->Write("c.bundle", Megabytes(2), false));
    freeSpace_ = -1;  // the device can't tell: only the size limit applies
    EXPECT_TRUE(other->Write("d.bundle", Megabytes(2), false));
    EXPECT_TRUE(other->Exists("c.bundle"));
}

TEST_F(CacheTest, AFileThatWontGoIsPassedOverAndKeepsItsEntry) {
    Cache* cache = MakeCache(6);
    ASSERT_TRUE(cache->Write("stuck.bundle", Megabytes(2), false));
    ASSERT_TRUE(cache->Write("free.bundle", Megabytes(2), false));
    // A folder with something in it can't be removed like a file, not even by root.
    std::filesystem::remove(cache->CacheFolder() / "stuck.bundle");
    std::filesystem::create_directories(cache->CacheFolder() / "stuck.bundle" / "inner");
    engine::Log::Capture log;
    // 4 MB are held and 3 more would make 7, over the limit of 6. stuck.bundle is first in line
    // but can't be deleted, so free.bundle goes instead and the total becomes 2 + 3 = 5.
    EXPECT_TRUE(cache->Write("new.bundle", Megabytes(3), false));
    EXPECT_TRUE(log.Contains("Failed to remove file stuck.bundle"));
    EXPECT_TRUE(cache->Exists("stuck.bundle"));
    EXPECT_FALSE(cache->Exists("free.bundle"));
    EXPECT_EQ(cache->Statistic().OrderToRemove(), (Names{"stuck.bundle", "new.bundle"}));

    // Everything else evicted and still no room: refused, and the bookkeeping is intact.
    EXPECT_FALSE(cache->Write("more.bundle", Megabytes(5), false));
    EXPECT_TRUE(cache->Exists("stuck.bundle"));
    EXPECT_FALSE(cache->Exists("new.bundle"));
    EXPECT_FLOAT_EQ(cache->OccupiedSize(), 2.0f);
}

TEST_F(CacheTest, RegistryUpdatesMoveFlagsAndDropUnlistedFiles) {
    Cache* cache = MakeCache(100);
    ASSERT_TRUE(cache->Write("a.bundle", Megabytes(1), false));
    ASSERT_TRUE(cache->Write("b.bundle", Megabytes(1), true));
    ASSERT_TRUE(cache->Write("c.bundle", Megabytes(1), false));
    ASSERT_TRUE(cache->Write("gone.bundle", Megabytes(1), false));
    // The order before this call is a, c, gone. Now a becomes required and leaves it, b stops
    // being required and joins at the back, c keeps its place, and gone is missing from the
    // registry, so its entry and file are deleted.
    cache->UpdateBundlesRequirement(Registry({{"a.bundle", true}, {"b.bundle", false}, {"c.bundle", false}}));
    EXPECT_FALSE(cache->Exists("gone.bundle"));
    EXPECT_FALSE(engine::Files::Exists(cache->CacheFolder() / "gone.bundle"));
    EXPECT_EQ(cache->Statistic().OrderToRemove(), (Names{"c.bundle", "b.bundle"})) << "b stopped being required: most recently used";
    EXPECT_TRUE(cache->Statistic().Files().at("a.bundle").Required);
    cache->LoadFromFile("a.bundle", 0);
    EXPECT_EQ(cache->Statistic().OrderToRemove(), (Names{"c.bundle", "b.bundle"})) << "a required file has no place in the order";
}

TEST_F(CacheTest, TheIndexSurvivesARestart) {
    Cache* cache = MakeCache(100);
    ASSERT_TRUE(cache->Write("a.bundle", Megabytes(1.5), false));
    ASSERT_TRUE(cache->Write("b.bundle", Megabytes(1), true));
    std::string text;
    ASSERT_TRUE(engine::Files::ReadText(DataDir() / "info.data", text));
    // Comparing the raw text catches a change of field names, key order or number format that the
    // same code could still read back. The required file is in the dictionary but not in the
    // order.
    EXPECT_EQ(text,
              R"({"FilesDictionary":{"a.bundle":{"FileName":"a.bundle","Required":false,"SizeInMegabytes":1.5},)"
              R"("b.bundle":{"FileName":"b.bundle","Required":true,"SizeInMegabytes":1.0}},"OrderToRemove":["a.bundle"]})");
    Restart();
    cache = MakeCache(100);
    EXPECT_TRUE(cache->Exists("a.bundle"));
    EXPECT_TRUE(cache->Exists("b.bundle"));
    EXPECT_FLOAT_EQ(cache->OccupiedSize(), 2.5f);
    EXPECT_EQ(cache->Statistic().OrderToRemove(), Names{"a.bundle"});
}

TEST_F(CacheTest, ADamagedIndexIsReplacedByAnEmptyOne) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"not JSON", "{{{"},
        {"wrong shape", R"({"FilesDictionary":[1,2]})"},
    };
    for (auto [what, text] : cases) {
        // The index must be in place before MakeCache(), which reads it. The log capture comes
        // before it too, since the message is written during that read.
        ASSERT_TRUE(engine::Files::WriteText(DataDir() / "info.data", text));
        engine::Log::Capture log;
        Cache* cache = MakeCache(100);
        EXPECT_TRUE(log.Contains("[ASSET_BUNDLES] Failed to read ab statistic:")) << what;
        EXPECT_TRUE(cache->Statistic().Files().empty()) << what;
        // Each case needs a fresh engine, or the next manager would start beside the old one.
        Restart();
    }
}

TEST_F(CacheTest, ADamagedIndexEntryIsDroppedAloneAndTheOthersStayKnown) {
    const std::string good = R"("ok.bundle":{"FileName":"ok.bundle","Required":false,"SizeInMegabytes":2})";
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"a path for a name", R"("../prefs.json":{"FileName":"../prefs.json","SizeInMegabytes":1})"},
        {"a negative size", R"("a.bundle":{"SizeInMegabytes":-4})"},
        {"a wrong type", R"("a.bundle":{"SizeInMegabytes":"big"})"},
    };
    for (const auto& [what, bad] : cases) {
        // The bad entry is written ahead of the good one, so a reader that gave up at the first
        // bad entry would lose ok.bundle as well.
        ASSERT_TRUE(engine::Files::WriteText(DataDir() / "info.data", "{\"FilesDictionary\":{" + bad + "," + good + "}}"));
        engine::Log::Capture log;
        Cache* cache = MakeCache(100);
        EXPECT_TRUE(log.Contains("[ASSET_BUNDLES] Dropped an entry of the ab statistic:")) << what;
        EXPECT_EQ(cache->Statistic().Files().size(), 1u) << what;
        EXPECT_TRUE(cache->Exists("ok.bundle")) << what;
        EXPECT_FLOAT_EQ(cache->OccupiedSize(), 2.0f) << what;
        Restart();
    }
}

TEST_F(CacheTest, ANameListedTwiceInTheIndexLeavesNoStaleEntry) {
    ASSERT_TRUE(engine::Files::WriteText(
        DataDir() / "info.data",
        R"({"FilesDictionary":{"a.bundle":{"FileName":"a.bundle","Required":false,"SizeInMegabytes":2},)"
        R"("r.bundle":{"FileName":"r.bundle","Required":true,"SizeInMegabytes":1},)"
        R"("b.bundle":{"FileName":"b.bundle","Required":false,"SizeInMegabytes":2}},"OrderToRemove":["a.bundle","r.bundle","ghost","a.bundle"]})"));
    Cache* cache = MakeCache(5);
    // The stored order names a.bundle twice, a required file and a name without an entry, and
    // leaves out b.bundle. Reading it keeps one a.bundle, drops the other two names and adds
    // b.bundle at the end.
    EXPECT_EQ(cache->Statistic().OrderToRemove(), (Names{"a.bundle", "b.bundle"}));
    engine::Files::WriteText(cache->CacheFolder() / "a.bundle", "x");
    // The entries add up to 2 + 1 + 2 = 5, exactly the limit. Evicting a.bundle makes room for 2
    // more, and no second a.bundle may be left in the order.
    ASSERT_TRUE(cache->Write("c.bundle", Megabytes(2), false));
    EXPECT_EQ(cache->Statistic().OrderToRemove(), (Names{"b.bundle", "c.bundle"}));

    // An unlisted file already in the order is put first once, not twice.
    cache->UpdateBundlesRequirement(Registry({{"r.bundle", true}, {"c.bundle", false}}));
    EXPECT_EQ(cache->Statistic().OrderToRemove(), Names{"c.bundle"});
}

TEST_F(CacheTest, ShippedBundlesAreKnownByFileName) {
    Cache* cache = MakeCache();
    std::string local;
    // Only the file name counts for the match: the host, the folder and the query of the URL play
    // no part.
    EXPECT_TRUE(cache->TryGetLocalUrl("https://cdn.example/x/shipped.bundle?v=3", local));
    EXPECT_EQ(local, engine::Application::StreamingAssetsPath() + "/shipped.bundle");
    EXPECT_TRUE(cache->IsFileCachedOrLocal("https://cdn.example/y/shipped.bundle"));
    EXPECT_FALSE(cache->TryGetLocalUrl("https://cdn.example/x/other.bundle", local));
    // The failed lookup clears the output, which still held the path found before.
    EXPECT_EQ(local, "");
    EXPECT_FALSE(cache->IsFileCachedOrLocal("https://cdn.example/x/other.bundle"));
}

TEST_F(CacheTest, TheEngineCacheIsClearedOncePerInstallation) {
    // The engine's cache is held back as not ready before the manager starts, so the clearing has
    // to wait across frames.
    engine::Caching::SetReadyForTests(false);
    engine::Files::CreateDirectories(engine::Caching::Folder());
    ASSERT_TRUE(engine::Files::WriteText(engine::Caching::Folder() / "old", "x"));
    PersistenceManager::SetString("AssetBundleStatistic", "old statistic");
    MakeCache();
    Frames(3);
    EXPECT_TRUE(engine::Files::Exists(engine::Caching::Folder() / "old")) << "waits until the engine's cache is ready";
    engine::Caching::SetReadyForTests(true);
    Frames(2);
    EXPECT_FALSE(engine::Files::Exists(engine::Caching::Folder() / "old"));
    EXPECT_EQ(PersistenceManager::GetInt("WasCleanCache", 0), 1);
    EXPECT_EQ(PersistenceManager::GetString("AssetBundleStatistic", "none"), "none");

    Restart();
    // The file is put back after the restart. Three frames are enough, since the first run cleared
    // it within two.
    ASSERT_TRUE(engine::Files::WriteText(engine::Caching::Folder() / "old", "x"));
    MakeCache();
    Frames(3);
    EXPECT_TRUE(engine::Files::Exists(engine::Caching::Folder() / "old")) << "never again";
}

TEST_F(CacheTest, CleaningDeletesTheFolderAndTheIndexAndQuits) {
    Cache* cache = MakeCache(100);
    // Writing a file first makes sure that the folder and the index exist; otherwise the checks
    // below would prove nothing.
    ASSERT_TRUE(cache->Write("a.bundle", Megabytes(1), false));
    Cache::Clean();
    EXPECT_FALSE(engine::Files::DirectoryExists(DataDir() / "data"));
    EXPECT_FALSE(engine::Files::Exists(DataDir() / "info.data"));
    EXPECT_TRUE(engine::Application::IsQuitting());
}

}  // namespace
