/*
 * Opens zip archives from memory or disk through libzip and unpacks entries under a size cap
 * chosen by the caller. Both open functions return an object that owns the libzip handle and, for
 * memory archives, the bytes behind it. Reads by name resolve to an index and share one unpacking
 * loop, which checks the size before, during and after inflating. Failures go through Fail, which
 * fills the optional error text.
 */
#include "platform/data/ZipArchive.h"

#include <algorithm>

#include <zip.h>

namespace engine {
namespace {

// Returns false in every case so that callers can report and leave in one statement.
bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

// Copies the text into a string, because libzip's pointer is tied to the error object that callers
// finish right afterwards.
std::string ErrorText(zip_error_t* e) { return zip_error_strerror(e); }

}  // namespace

ZipArchive::ZipArchive(zip* archive, std::vector<uint8_t> bytes) : zip_(archive), bytes_(std::move(bytes)) {}

// Closes without writing anything back. This body runs before bytes_ is destroyed, so the source's
// buffer outlives the handle.
ZipArchive::~ZipArchive() { zip_discard(zip_); }

std::unique_ptr<ZipArchive> ZipArchive::OpenMemory(std::vector<uint8_t> bytes, std::string* error) {
    if (bytes.empty()) {
        Fail(error, "not a zip archive (no data)");
        return nullptr;
    }
    zip_error_t e;
    zip_error_init(&e);
    // The 0 tells libzip not to free the buffer, which stays owned by the vector.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &e);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &e) : nullptr;
    if (!archive) {
        // libzip takes over the source only when the open succeeds; after a failed open it must be
        // freed here.
        if (source) zip_source_free(source);
        Fail(error, ErrorText(&e));
        zip_error_fini(&e);
        return nullptr;
    }
    zip_error_fini(&e);
    // Moving the vector keeps its buffer, which the source points into.
    return std::unique_ptr<ZipArchive>(new ZipArchive(archive, std::move(bytes)));
}

std::unique_ptr<ZipArchive> ZipArchive::OpenFile(const std::filesystem::path& path, std::string* error) {
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &code);
    if (!archive) {
        zip_error_t e;
        zip_error_init_with_code(&e, code);
        Fail(error, path.string() + ": " + ErrorText(&e));
        zip_error_fini(&e);
        return nullptr;
    }
    return std::unique_ptr<ZipArchive>(new ZipArchive(archive, {}));
}

int ZipArchive::EntryCount() const { return static_cast<int>(zip_get_num_entries(zip_, 0)); }

std::string ZipArchive::EntryName(int index) const {
    if (index < 0 || index >= EntryCount()) return {};
    const char* name = zip_get_name(zip_, static_cast<zip_uint64_t>(index), 0);
    // libzip returns null on failure, and a std::string can't be built from null.
    return name ? name : "";
}

int ZipArchive::FindEntry(std::string_view name) const {
    // The copy supplies the terminating zero that a string_view need not have. A missing name
    // gives -1.
    return static_cast<int>(zip_name_locate(zip_, std::string(name).c_str(), 0));
}

bool ZipArchive::ReadEntry(int index, uint64_t maxUnpackedBytes, std::vector<uint8_t>& out, std::string* error) {
    out.clear();
    if (index < 0 || index >= EntryCount()) return Fail(error, "no entry " + std::to_string(index));
    auto i = static_cast<zip_uint64_t>(index);
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(zip_, i, 0, &st) != 0) return Fail(error, zip_strerror(zip_));
    // Refuses by the declared size before anything is inflated; the loop below applies the same
    // cap to the real bytes.
    if ((st.valid & ZIP_STAT_SIZE) && st.size > maxUnpackedBytes) return Fail(error, "entry too large");

    zip_file_t* file = zip_fopen_index(zip_, i, 0);
    if (!file) return Fail(error, zip_strerror(zip_));
    std::vector<uint8_t> data;
    constexpr uint64_t kChunk = 64 * 1024;
    constexpr uint64_t kMaxReserve = 8 * 1024 * 1024;  // the declared size may be a lie
    // Reserves at most 8 MB up front; a larger entry grows the vector as its data arrives.
    if (st.valid & ZIP_STAT_SIZE) data.reserve(std::min(st.size, kMaxReserve));
    std::vector<uint8_t> chunk(kChunk);
    bool ok = true;
    for (;;) {
        // Ask for at most one byte past the cap: enough to notice the entry is larger.
        uint64_t left = maxUnpackedBytes - data.size();
        // With a cap of 100 and 100 bytes read, this asks for 1 more: 0 back means the entry fits,
        // 1 means it is too large. Adding 1 only when left is below a chunk keeps a cap of the
        // maximum uint64_t from wrapping to 0.
        zip_int64_t n = zip_fread(file, chunk.data(), left < kChunk ? left + 1 : kChunk);
        if (n < 0) {
            ok = Fail(error, zip_file_strerror(file));
            break;
        }
        if (n == 0) break;
        // Checked before the insert, so data never passes the cap and the subtraction above can't
        // go below zero.
        if (data.size() + static_cast<uint64_t>(n) > maxUnpackedBytes) {
            ok = Fail(error, "entry too large");
            break;
        }
        data.insert(data.end(), chunk.begin(), chunk.begin() + n);
    }
    zip_fclose(file);
    // A header that lies about the size is a broken (or hostile) archive even under the cap.
    if (ok && (st.valid & ZIP_STAT_SIZE) && data.size() != st.size)
        ok = Fail(error, "entry size does not match the archive directory");
    if (ok) out = std::move(data);
    return ok;
}

bool ZipArchive::ReadEntry(std::string_view name, uint64_t maxUnpackedBytes, std::vector<uint8_t>& out,
                           std::string* error) {
    int index = FindEntry(name);
    if (index < 0) {
        out.clear();
        return Fail(error, "no entry named " + std::string(name));
    }
    return ReadEntry(index, maxUnpackedBytes, out, error);
}

bool ZipArchive::ReadFirstEntry(const std::vector<uint8_t>& zipBytes, uint64_t maxUnpacked, std::string& text,
                                std::string* error) {
    text.clear();
    // OpenMemory takes its vector by value, so the archive works on its own copy of zipBytes.
    auto archive = OpenMemory(zipBytes, error);
    if (!archive) return false;
    if (archive->EntryCount() == 0) return Fail(error, "zip archive is empty");
    std::vector<uint8_t> bytes;
    if (!archive->ReadEntry(0, maxUnpacked, bytes, error)) return false;
    text.assign(bytes.begin(), bytes.end());
    return true;
}

}  // namespace engine
