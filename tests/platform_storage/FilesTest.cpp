/*
 * Exercises the file helpers on real files in a fresh folder per test: whole-file reads and
 * writes, moves, deletes, listings and free space. Much of it is about writes that fail half way,
 * where the old content must survive. A write goes through a temporary file that is then renamed
 * over the target, and a test hook can stop it at a chosen stage. Captured log lines show which
 * failures are reported and which stay quiet.
 */
#include <sys/stat.h>

#include "TempDataDir.h"
#include "platform/core/Log.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

using FilesTest = TempDataDir;

// Folds a failed read into the compared value, so one EXPECT_EQ checks both success and content.
// The tests pass "?", which none of them writes.
std::string ReadOr(const fs::path& path, std::string fallback) {
    std::string text;
    return Files::ReadText(path, text) ? text : fallback;
}

TEST_F(FilesTest, WritesAndReadsTextAndBytes) {
    fs::path text = dir_ / "a.txt", bin = dir_ / "b.bin";
    ASSERT_TRUE(Files::WriteText(text, "first"));
    ASSERT_TRUE(Files::WriteText(text, "second, longer than the first"));
    EXPECT_EQ(ReadOr(text, "?"), "second, longer than the first");

    // Zero bytes at the front and in the middle would cut the data short if it were handled as a C
    // string.
    std::vector<uint8_t> bytes = {0, 1, 0xFF, 0, 42};
    ASSERT_TRUE(Files::WriteBytes(bin, bytes));
    std::vector<uint8_t> back;
    ASSERT_TRUE(Files::ReadBytes(bin, back));
    EXPECT_EQ(back, bytes);
    EXPECT_EQ(Files::FileSize(bin), 5);
    ASSERT_TRUE(Files::WriteBytes(bin, {}));
    EXPECT_EQ(Files::FileSize(bin), 0);

    // The listing holds just the two targets, so the temporaries of the four writes are gone.
    EXPECT_EQ(Files::ListFiles(dir_), (std::vector<fs::path>{text, bin}));  // no temporary files left
}

TEST_F(FilesTest, MissingFileReadsQuietly) {
    Log::Capture log;
    // Starts non-empty to show that a failed read clears the caller's string.
    std::string text = "stale";
    EXPECT_FALSE(Files::ReadText(dir_ / "none", text));
    EXPECT_TRUE(text.empty());
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(Files::FileSize(dir_ / "none"), -1);
    EXPECT_FALSE(Files::Exists(dir_ / "none"));

    EXPECT_FALSE(Files::ReadText(dir_, text));  // a folder is not a file: that one is logged
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(FilesTest, InterruptedWriteKeepsOldContent) {
    fs::path target = dir_ / "save.json";
    ASSERT_TRUE(Files::WriteText(target, "old"));

    // Each pass stops the write at one stage: the hook returns false there and true before it.
    // Either way the write must report failure, log one line and leave "old" readable.
    for (auto stage : {Files::WriteStage::Open, Files::WriteStage::TempWritten}) {
        std::vector<Files::WriteStage> seen;
        // The hook refers to seen and stage, which end with each pass. The next pass replaces it,
        // and it is cleared after the loop before anything is written again.
        Files::SetWriteFaultForTests([&](const fs::path& t, Files::WriteStage s) {
            EXPECT_EQ(t, target);
            seen.push_back(s);
            return s != stage;
        });
        Log::Capture log;
        EXPECT_FALSE(Files::WriteText(target, "new"));
        EXPECT_EQ(seen.back(), stage);
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(ReadOr(target, "?"), "old");
    }
    // Stopping after the temporary was written is a crash: the temporary stays, the target is whole.
    EXPECT_EQ(Files::ListFiles(dir_).size(), 2u);

    Files::SetWriteFaultForTests(nullptr);
    ASSERT_TRUE(Files::WriteText(target, "new"));
    EXPECT_EQ(ReadOr(target, "?"), "new");
}

TEST_F(FilesTest, FailedWriteIsLoggedAndLeavesNothing) {
    Log::Capture log;
    // Parent folders are not created by a write, so a missing one makes it fail.
    EXPECT_FALSE(Files::WriteText(dir_ / "no" / "such" / "folder.txt", "x"));
    EXPECT_TRUE(log.Contains("folder.txt"));

    fs::create_directory(dir_ / "taken");  // rename over a folder fails after the temporary exists
    EXPECT_FALSE(Files::WriteText(dir_ / "taken", "x"));
    EXPECT_EQ(log.Lines().size(), 2u);
    // The folder "taken" isn't listed because it is no file, so an empty list means the temporary
    // was cleaned up after the failed rename.
    EXPECT_TRUE(Files::ListFiles(dir_).empty());
}

TEST_F(FilesTest, OverwriteKeepsFileMode) {
    fs::path target = dir_ / "mode";
    ASSERT_TRUE(Files::WriteText(target, "a"));
    // 0640 differs from the 0644 a new file usually gets and from the 0600 of mkstemp. Replacing
    // the file by rename brings in a new one, so the old mode has to be carried over.
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    ASSERT_TRUE(Files::WriteText(target, "b"));
    struct stat st;
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(FilesTest, MoveDeleteAndFolders) {
    fs::path a = dir_ / "a", b = dir_ / "b";
    ASSERT_TRUE(Files::WriteText(a, "from a"));
    ASSERT_TRUE(Files::WriteText(b, "old b"));
    ASSERT_TRUE(Files::Move(a, b));
    EXPECT_FALSE(Files::Exists(a));
    EXPECT_EQ(ReadOr(b, "?"), "from a");
    // A failed move must leave the destination as it was.
    EXPECT_FALSE(Files::Move(a, b));  // source gone
    EXPECT_EQ(ReadOr(b, "?"), "from a");

    EXPECT_TRUE(Files::Delete(b));
    EXPECT_FALSE(Files::Exists(b));
    EXPECT_TRUE(Files::Delete(b));  // already gone counts as done

    fs::path nested = dir_ / "x" / "y";
    EXPECT_TRUE(Files::CreateDirectories(nested));
    EXPECT_TRUE(Files::DirectoryExists(nested));
    // Exists answers for files only; a folder needs DirectoryExists.
    EXPECT_FALSE(Files::Exists(nested));
    ASSERT_TRUE(Files::WriteText(dir_ / "z", ""));
    ASSERT_TRUE(Files::WriteText(dir_ / "m", ""));
    EXPECT_EQ(Files::ListFiles(dir_), (std::vector<fs::path>{dir_ / "m", dir_ / "z"}));  // files only, sorted
    EXPECT_TRUE(Files::ListFiles(dir_ / "none").empty());
}

TEST_F(FilesTest, MoveAcrossFileSystems) {
    // /dev/shm is a separate tmpfs on Linux; skip where it is not.
    char pattern[] = "/dev/shm/storage-test-XXXXXX";
    // mkdtemp fills in the X characters in place, so pattern then holds the real folder name.
    if (!::mkdtemp(pattern)) GTEST_SKIP() << "no /dev/shm";
    fs::path other = pattern;
    struct stat s1, s2;
    // Equal device numbers mean a plain rename would do. Between file systems rename fails, and
    // Move has to get the content across another way and remove the source.
    if (::stat(other.c_str(), &s1) != 0 || ::stat(dir_.c_str(), &s2) != 0 || s1.st_dev == s2.st_dev) {
        fs::remove_all(other);
        GTEST_SKIP() << "same file system";
    }
    ASSERT_TRUE(Files::WriteText(other / "f", "moved"));
    EXPECT_TRUE(Files::Move(other / "f", dir_ / "f"));
    EXPECT_EQ(ReadOr(dir_ / "f", "?"), "moved");
    EXPECT_FALSE(Files::Exists(other / "f"));
    fs::remove_all(other);
}

TEST_F(FilesTest, FreeSpace) {
    EXPECT_GT(Files::FreeSpaceMiB("/tmp"), 0);
    // -1 marks an unknown amount, distinct from a full disk's 0.
    EXPECT_EQ(Files::FreeSpaceMiB(dir_ / "missing"), -1);
}

}  // namespace
}  // namespace engine
