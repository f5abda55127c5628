/*
 * Writes real archives with libzip in a temporary folder and reads them back through ZipArchive,
 * from memory and from disk. Reads take a cap on the unpacked size, and the later tests check that
 * it holds even when the archive's headers give a false size. A failed read returns false, empties
 * the output and gives a reason if the caller passed a string for it.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <zip.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/data/ZipArchive.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

struct Entry {
    std::string name;
    std::vector<uint8_t> data;
};

std::vector<uint8_t> Text(std::string_view s) { return {s.begin(), s.end()}; }

class ZipArchiveTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/zip-test-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Writes a deflated zip with libzip and returns its bytes; the file stays at path().
    std::vector<uint8_t> MakeZip(const std::vector<Entry>& entries) {
        int err = 0;
        zip_t* z = zip_open(path().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
        EXPECT_NE(z, nullptr);
        for (const Entry& e : entries) {
            // With 0 as the last argument libzip neither copies nor frees the buffer. It reads it
            // in zip_close, so the entries must stay alive until then.
            zip_source_t* src = zip_source_buffer(z, e.data.data(), e.data.size(), 0);
            zip_int64_t index = zip_file_add(z, e.name.c_str(), src, ZIP_FL_OVERWRITE);
            EXPECT_GE(index, 0);
            zip_set_file_compression(z, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 9);
        }
        // The file is written here, which is why it can be read back only afterwards.
        EXPECT_EQ(zip_close(z), 0);
        std::ifstream in(path(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path path() const { return dir_ / "test.zip"; }

    fs::path dir_;
};

// Rewrites the unpacked size of the only entry in both headers, as a zip bomb would.
void LieAboutSize(std::vector<uint8_t>& zip, uint32_t size) {
    // memcpy because the header fields may lie at unaligned offsets. The bytes are taken in host
    // order, which matches the little-endian zip format on little-endian machines.
    auto put = [&](size_t at, uint32_t v) { std::memcpy(zip.data() + at, &v, 4); };
    auto get = [&](size_t at) {
        uint32_t v;
        std::memcpy(&v, zip.data() + at, 4);
        return v;
    };
    // The end record is 22 bytes long without a comment, so it starts that far before the end. It
    // holds the offset of the central directory, whose entry in turn holds the offset of the local
    // header. The signature checked at each stop shows that the offsets led to the right place.
    size_t eocd = zip.size() - 22;  // no archive comment
    ASSERT_EQ(get(eocd), 0x06054b50u);
    size_t central = get(eocd + 16);
    ASSERT_EQ(get(central), 0x02014b50u);
    put(central + 24, size);
    size_t local = get(central + 42);
    ASSERT_EQ(get(local), 0x04034b50u);
    put(local + 22, size);
}

TEST_F(ZipArchiveTest, ListsAndReadsEntriesByIndexAndName) {
    auto bytes = MakeZip({{"manifest.json", Text(R"({"v":1})")}, {"pics/a.png", Text("PNGDATA")}, {"empty", {}}});
    std::string error;
    auto zip = ZipArchive::OpenMemory(std::move(bytes), &error);  // the archive owns its copy
    ASSERT_TRUE(zip) << error;
    ASSERT_EQ(zip->EntryCount(), 3);
    EXPECT_EQ(zip->EntryName(0), "manifest.json");
    EXPECT_EQ(zip->EntryName(1), "pics/a.png");
    // Index 3 is one past the last entry and gives an empty name, not an error.
    EXPECT_EQ(zip->EntryName(3), "");
    EXPECT_EQ(zip->FindEntry("pics/a.png"), 1);
    EXPECT_EQ(zip->FindEntry("nope"), -1);

    std::vector<uint8_t> out;
    ASSERT_TRUE(zip->ReadEntry("pics/a.png", 1024, out, &error)) << error;
    EXPECT_EQ(out, Text("PNGDATA"));
    ASSERT_TRUE(zip->ReadEntry(0, 1024, out, &error)) << error;
    EXPECT_EQ(out, Text(R"({"v":1})"));
    // A cap of 0 is enough for an entry without content.
    ASSERT_TRUE(zip->ReadEntry("empty", 0, out, &error)) << error;
    EXPECT_TRUE(out.empty());

    out = {1};
    EXPECT_FALSE(zip->ReadEntry("nope", 1024, out, &error));
    EXPECT_NE(error.find("nope"), std::string::npos);
    EXPECT_TRUE(out.empty());
    // Indexes below and above the range are refused, and leaving out the error string is allowed.
    EXPECT_FALSE(zip->ReadEntry(-1, 1024, out));
    EXPECT_FALSE(zip->ReadEntry(3, 1024, out));
}

TEST_F(ZipArchiveTest, ReadFirstEntryAndOpenFile) {
    auto bytes = MakeZip({{"data.json", Text(R"({"coins":5})")}, {"second", Text("x")}});
    std::string text, error;
    ASSERT_TRUE(ZipArchive::ReadFirstEntry(bytes, 1024, text, &error)) << error;
    EXPECT_EQ(text, R"({"coins":5})");

    // MakeZip leaves its file on disk, so the same archive can be opened by path.
    auto zip = ZipArchive::OpenFile(path(), &error);
    ASSERT_TRUE(zip) << error;
    std::vector<uint8_t> out;
    ASSERT_TRUE(zip->ReadEntry("second", 1024, out, &error)) << error;
    EXPECT_EQ(out, Text("x"));
}

TEST_F(ZipArchiveTest, BadArchivesFailWithReason) {
    std::string error;
    EXPECT_FALSE(ZipArchive::OpenMemory({}, &error));
    EXPECT_FALSE(error.empty());
    error.clear();
    // Starts with the signature of a local header, so looking at the first bytes alone wouldn't be
    // enough to refuse it.
    EXPECT_FALSE(ZipArchive::OpenMemory(Text("PK\x03\x04 certainly not a zip"), &error));
    EXPECT_FALSE(error.empty());
    error.clear();
    EXPECT_FALSE(ZipArchive::OpenFile(dir_ / "missing.zip", &error));
    EXPECT_NE(error.find("missing.zip"), std::string::npos);

    std::string text = "stale";
    EXPECT_FALSE(ZipArchive::ReadFirstEntry(Text("garbage"), 1024, text, &error));
    EXPECT_TRUE(text.empty());
    // An archive made without entries has no first one to read.
    EXPECT_FALSE(ZipArchive::ReadFirstEntry(MakeZip({}), 1024, text, &error));
}

TEST_F(ZipArchiveTest, CapIsInclusive) {
    auto bytes = MakeZip({{"a", std::vector<uint8_t>(1000, 'a')}});
    auto zip = ZipArchive::OpenMemory(bytes);
    ASSERT_TRUE(zip);
    std::vector<uint8_t> out;
    std::string error;
    // 1000 bytes fit a cap of 1000; with 999 the same entry is too large, and nothing of it is
    // handed out.
    EXPECT_TRUE(zip->ReadEntry(0, 1000, out, &error)) << error;
    EXPECT_EQ(out.size(), 1000u);
    EXPECT_FALSE(zip->ReadEntry(0, 999, out, &error));
    EXPECT_EQ(error, "entry too large");
    EXPECT_TRUE(out.empty());
}

TEST_F(ZipArchiveTest, RefusesBombsHonestOrLying) {
    // The cap is 1048576 bytes and the entry unpacks to 10485760, ten times as much.
    const uint64_t cap = 1 << 20;
    auto honest = MakeZip({{"bomb", std::vector<uint8_t>(10 << 20, 0)}});
    ASSERT_LT(honest.size(), 100000u);  // it really is a small download
    auto lying = honest;
    // The headers now claim 1000 bytes, well below the cap. A check of the declared size alone
    // would let this entry through.
    LieAboutSize(lying, 1000);

    for (auto* bytes : {&honest, &lying}) {
        SCOPED_TRACE(bytes == &honest ? "honest header" : "lying header");
        std::string error, text = "stale";
        EXPECT_FALSE(ZipArchive::ReadFirstEntry(*bytes, cap, text, &error));
        EXPECT_EQ(error, "entry too large");
        EXPECT_TRUE(text.empty());
    }

    // Under a cap large enough to read it all, the lie still must not pass as a good entry.
    auto zip = ZipArchive::OpenMemory(lying);
    ASSERT_TRUE(zip);
    std::vector<uint8_t> out;
    std::string error;
    // 64 MiB is more than the 10 MiB of real data, so the cap can't be the cause; the
    // contradiction between declared and real size has to make the read fail.
    EXPECT_FALSE(zip->ReadEntry(0, 64 << 20, out, &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace engine
