/*
 * Wraps POSIX calls and the error_code forms of std::filesystem, so file errors do not surface as
 * exceptions. WriteText and WriteBytes share WriteAtomic, ReadText and ReadBytes share ReadAll,
 * and Move falls back on reading, writing and deleting when a rename cannot do it. The only shared
 * state is the test hook, which WriteAtomic asks at two points and which has its own mutex.
 */
#include "platform/storage/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <system_error>

#include "platform/core/Log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

struct FaultHook {
    std::mutex mutex;
    Files::WriteFault fault;
};

FaultHook& faultHook() {
    static FaultHook hook;
    return hook;
}

// Copies the hook under the lock and calls it after release, so a hook may call
// SetWriteFaultForTests itself without deadlock. With no hook set each stage is allowed.
bool StageAllowed(const fs::path& target, Files::WriteStage stage) {
    Files::WriteFault fault;
    {
        std::lock_guard lock(faultHook().mutex);
        fault = faultHook().fault;
    }
    return !fault || fault(target, stage);
}

bool WriteFailed(const fs::path& path, const std::string& why) {
    Log::Error("Files: cannot write " + path.string() + ": " + why);
    return false;
}

// write may take only part of the data: if it takes 4 of 10 bytes, p moves on by 4 and the loop
// continues with the other 6. A signal before any byte was written just repeats the call.
bool WriteAll(int fd, const char* p, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Reads a whole file through POSIX calls so a failure has an errno to report.
template <class Buffer>
bool ReadAll(const fs::path& path, Buffer& out) {
    // Cleared first and filled only after the last chunk, so a failed read leaves out empty, not
    // half filled.
    out.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) Log::Error("Files: cannot read " + path.string() + ": " + std::strerror(errno));
        return false;
    }
    Buffer data;
    char chunk[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Logged before close, which may overwrite errno.
            Log::Error("Files: cannot read " + path.string() + ": " + std::strerror(errno));
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        data.insert(data.end(), chunk, chunk + n);
    }
    ::close(fd);
    out = std::move(data);
    return true;
}

}  // namespace

void Files::SetWriteFaultForTests(WriteFault fault) {
    std::lock_guard lock(faultHook().mutex);
    faultHook().fault = std::move(fault);
}

int Files::RemoveStaleTemporaries(const fs::path& path) {
    fs::path dir = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    // For save.json this is "save.json.tmp-", 14 characters, so only names of exactly 20
    // characters that start with it are deleted.
    const std::string prefix = path.filename().string() + ".tmp-";
    int removed = 0;
    for (const auto& file : ListFiles(dir)) {
        std::string name = file.filename().string();
        // mkstemp's six characters follow the prefix.
        if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0 && Delete(file)) ++removed;
    }
    return removed;
}

bool Files::WriteAtomic(const fs::path& path, const void* data, size_t size) {
    if (!StageAllowed(path, WriteStage::Open)) return WriteFailed(path, "failure injected by test");
    // A bare file name has an empty parent path, which stands for the current folder.
    fs::path dir = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    // Beside the target because rename cannot cross file systems. mkstemp replaces the six X
    // characters in this string, so temp then holds the real name.
    std::string temp = (dir / (path.filename().string() + ".tmp-XXXXXX")).string();
    int fd = ::mkstemp(temp.data());
    if (fd < 0) return WriteFailed(path, std::strerror(errno));

    // mkstemp makes the file private; keep the mode an existing target had.
    struct stat old;
    ::fchmod(fd, ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644);

    // The data must be on disk before the rename, or a crash could leave the new name on
    // incomplete content.
    bool ok = WriteAll(fd, static_cast<const char*>(data), size) && ::fsync(fd) == 0;
    // Saved at once because close and unlink may change errno; it is used only when the write
    // failed.
    int err = errno;
    // close can still report a write error. An earlier error is kept, as it is the cause.
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return WriteFailed(path, std::strerror(err));
    }
    if (!StageAllowed(path, WriteStage::TempWritten)) return WriteFailed(path, "stopped by test before rename");
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        err = errno;
        ::unlink(temp.c_str());
        return WriteFailed(path, std::strerror(err));
    }
    // Make the rename itself durable.
    int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened does not fail the write, since the new file is already in
    // place under its name.
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

bool Files::ReadText(const fs::path& path, std::string& out) { return ReadAll(path, out); }

bool Files::ReadBytes(const fs::path& path, std::vector<uint8_t>& out) { return ReadAll(path, out); }

bool Files::WriteText(const fs::path& path, std::string_view text) {
    return WriteAtomic(path, text.data(), text.size());
}

bool Files::WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
    return WriteAtomic(path, bytes.data(), bytes.size());
}

bool Files::Exists(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool Files::DirectoryExists(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

// fs::remove sets no error for a missing path, so that counts as success. It also removes an empty
// folder.
bool Files::Delete(const fs::path& path) {
    std::error_code ec;
    fs::remove(path, ec);
    if (ec) Log::Error("Files: cannot delete " + path.string() + ": " + ec.message());
    return !ec;
}

bool Files::Move(const fs::path& from, const fs::path& to) {
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    // The source is deleted only after the copy was written in full, so a failed copy leaves it in
    // place. If just the deletion fails, both files exist and the answer is false.
    if (errno == EXDEV) {
        std::vector<uint8_t> bytes;
        if (ReadBytes(from, bytes) && WriteBytes(to, bytes)) return Delete(from);
        return false;
    }
    Log::Error("Files: cannot move " + from.string() + " to " + to.string() + ": " + std::strerror(errno));
    return false;
}

bool Files::CreateDirectories(const fs::path& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec) Log::Error("Files: cannot create folder " + path.string() + ": " + ec.message());
    return !ec;
}

std::vector<fs::path> Files::ListFiles(const fs::path& dir) {
    std::vector<fs::path> files;
    std::error_code ec;
    // An error on opening or stepping ends the loop: a missing folder gives an empty list, a later
    // error the files found so far.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(it->path());
    // Directory order is unspecified, so sorting makes the result repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

int64_t Files::FileSize(const fs::path& path) {
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    return ec ? -1 : static_cast<int64_t>(size);
}

int64_t Files::FreeSpaceMiB(const fs::path& path) {
    struct statvfs st;
    if (::statvfs(path.c_str(), &st) != 0) return -1;
    // Widened to 64 bits before multiplying. 1,000,000 free blocks of 4096 bytes are 3906.25 MiB
    // and give 3906.
    return static_cast<int64_t>(static_cast<uint64_t>(st.f_bavail) * st.f_frsize / (1024 * 1024));
}

}  // namespace engine
