#pragma once
// Thread-safe log sink: stderr and log.txt in the data folder.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <memory>
#include <vector>

namespace engine::Log {

enum class Level { Info, Warning, Error };

void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
// Lines longer than kMaxLine bytes are cut to it, with a marker.
void Write(Level level, std::string_view message);
inline constexpr size_t kMaxLine = 4096;
// text cut to at most limit bytes (at a character boundary) followed by a marker saying how
// much was cut; text itself when it fits.
std::string Clip(std::string_view text, size_t limit);

// Lines also go to this file (appended); an empty path stops file output.
void SetFile(const std::filesystem::path& path);
void SetEcho(bool toStderr);
// Lowest level written to stderr and the file; listeners see every level.
void SetMinimumLevel(Level level);

// Called for every line on the thread that wrote it (the platform's "log message" hook).
using Listener = std::function<void(Level, const std::string& message)>;
int AddListener(Listener listener);
void RemoveListener(int id);

// Collects lines written while it lives; tests use it to check what was logged.
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    std::vector<std::string> Lines(Level atLeast = Level::Error) const;
    bool Contains(std::string_view text) const;
    void Clear();

private:
    int id_;
    struct Store;
    std::shared_ptr<Store> store_;
};

}  // namespace engine::Log
