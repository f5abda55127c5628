#pragma once
// Read-only zip archives (asset bundles, zipped server payloads) on libzip.
// One archive is used from one thread at a time.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct zip;

namespace engine {

class ZipArchive {
public:
    // Null on failure, with the reason in error.
    static std::unique_ptr<ZipArchive> OpenMemory(std::vector<uint8_t> bytes, std::string* error = nullptr);
    static std::unique_ptr<ZipArchive> OpenFile(const std::filesystem::path& path, std::string* error = nullptr);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    int EntryCount() const;
    std::string EntryName(int index) const;  // "" when out of range
    int FindEntry(std::string_view name) const;  // -1 when missing

    // Unpacks one entry. Refuses with "entry too large" when the size in the directory or the
    // bytes actually inflated pass maxUnpackedBytes, so a header that lies cannot blow memory.
    bool ReadEntry(int index, uint64_t maxUnpackedBytes, std::vector<uint8_t>& out, std::string* error = nullptr);
    bool ReadEntry(std::string_view name, uint64_t maxUnpackedBytes, std::vector<uint8_t>& out,
                   std::string* error = nullptr);

    // The first entry of a zip held in memory, as text (zipped JSON answers).
    static bool ReadFirstEntry(const std::vector<uint8_t>& zipBytes, uint64_t maxUnpacked, std::string& text,
                               std::string* error = nullptr);

private:
    ZipArchive(zip* archive, std::vector<uint8_t> bytes);

    zip* zip_;
    std::vector<uint8_t> bytes_;  // backs archives opened from memory
};

}  // namespace engine
