#pragma once
// File access for everything the game reads and writes. Every write is atomic: the data goes to
// a temporary file in the same folder, is flushed to disk and renamed over the target, so a
// crash leaves either the old file or the new one, never half of one.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Files {
public:
    // Reads fail quietly for a missing file; other failures are logged.
    static bool ReadText(const std::filesystem::path& path, std::string& out);
    static bool ReadBytes(const std::filesystem::path& path, std::vector<uint8_t>& out);
    // The folder must exist. Failures are logged and leave the old file as it was.
    static bool WriteText(const std::filesystem::path& path, std::string_view text);
    static bool WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

    static bool Exists(const std::filesystem::path& path);  // a regular file
    static bool DirectoryExists(const std::filesystem::path& path);
    // True when the file is gone afterwards, also when it was never there.
    static bool Delete(const std::filesystem::path& path);
    // Replaces an existing target; works across file systems too.
    static bool Move(const std::filesystem::path& from, const std::filesystem::path& to);
    static bool CreateDirectories(const std::filesystem::path& path);
    // Regular files directly in dir, sorted by name.
    static std::vector<std::filesystem::path> ListFiles(const std::filesystem::path& dir);
    static int64_t FileSize(const std::filesystem::path& path);  // -1 on error
    // Deletes the temporary files that writes of `path` left behind when the process was killed
    // mid-write; answers how many. Call it only while nothing writes that file.
    static int RemoveStaleTemporaries(const std::filesystem::path& path);
    // Space left to this user on the path's file system, in whole MiB; -1 on error.
    static int64_t FreeSpaceMiB(const std::filesystem::path& path);

    // Test hook: called before the temporary file is created (Open) and after it is written and
    // flushed (TempWritten). Returning false stops the write there, as a failure or a crash would:
    // at TempWritten the temporary file is left behind. Pass nullptr to clear.
    enum class WriteStage { Open, TempWritten };
    using WriteFault = std::function<bool(const std::filesystem::path& target, WriteStage stage)>;
    static void SetWriteFaultForTests(WriteFault fault);

private:
    static bool WriteAtomic(const std::filesystem::path& path, const void* data, size_t size);
};

}  // namespace engine
