/*
 * Decides where the game's data and its packaged content are found. A folder given to a setter
 * wins; otherwise DataDir and PackageDir work out a default on first use and keep it in one State
 * behind a mutex. DataDir also creates its folder, and DataDirUsable relies on that before testing
 * access.
 */
#include "platform/storage/Paths.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <cstdlib>
#include <mutex>
#include <system_error>

#include "platform/core/Log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

struct State {
    std::mutex mutex;
    fs::path dataDir;  // empty until chosen or resolved
    bool dataDirCreated = false;
    fs::path packageDir;
};

State& state() {
    static State s;
    return s;
}

fs::path DefaultDataDir() {
    // The XDG rules say a relative XDG_DATA_HOME is to be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "coinpusher";
    const char* home = std::getenv("HOME");
    // With HOME=/home/u the result is /home/u/.local/share/coinpusher; an unset or empty HOME
    // falls back to the working directory.
    fs::path base = home && *home ? fs::path(home) : fs::current_path();
    return base / ".local" / "share" / "coinpusher";
}

fs::path DefaultPackageDir() {
    std::error_code ec;
    // The link names the running program, so a content folder beside it is found from whatever
    // folder the game was started in.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        fs::path next = exe.parent_path() / "content";
        if (fs::is_directory(next, ec)) return next;
    }
#ifdef COINPUSHER_CONTENT_DIR
    return fs::path(COINPUSHER_CONTENT_DIR);
#else
    return fs::path("content");
#endif
}

}  // namespace

void Paths::SetDataDir(const fs::path& path) {
    std::lock_guard lock(state().mutex);
    // An empty path stays empty, which makes the next DataDir call choose the default again.
    state().dataDir = path.empty() ? path : fs::absolute(path);  // stays right after a chdir
    state().dataDirCreated = false;
}

fs::path Paths::DataDir() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (s.dataDir.empty()) s.dataDir = DefaultDataDir();
    if (!s.dataDirCreated) {
        std::error_code ec;
        fs::create_directories(s.dataDir, ec);
        if (ec) Log::Error("Paths: cannot create data folder " + s.dataDir.string() + ": " + ec.message());
        s.dataDirCreated = true;  // one error line, not one per call
    }
    return s.dataDir;
}

bool Paths::DataDirUsable(std::string& error) {
    const fs::path dir = DataDir();
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        error = dir.string() + " is not a folder";
        return false;
    }
    // Creating or renaming files in a folder needs both write and search permission.
    if (::access(dir.c_str(), W_OK | X_OK) != 0) {
        error = dir.string() + " cannot be written: " + std::strerror(errno);
        return false;
    }
    return true;
}

void Paths::SetPackageDir(const fs::path& path) {
    std::lock_guard lock(state().mutex);
    state().packageDir = path;
}

fs::path Paths::PackageDir() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (s.packageDir.empty()) s.packageDir = DefaultPackageDir();
    return s.packageDir;
}

// Takes no lock of its own: PackageDir locks the mutex, and locking it twice in one thread is not
// allowed.
fs::path Paths::StreamingAssetsDir() { return PackageDir() / "bundles"; }

}  // namespace engine
