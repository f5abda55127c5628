/*
 * Sends each log line to stderr, an optional file and registered listeners. Write is the common
 * path: it clips the text, writes it under the sink's mutex if the level is high enough, then
 * calls the listeners after unlocking. The setters change the same sink under the same mutex.
 * Capture is a listener that stores lines in memory until it is destroyed.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>

namespace engine::Log {
namespace {

// The mutex guards all the other fields; take it before reading or changing any of them.
struct Sink {
    std::mutex mutex;
    std::ofstream file;
    bool echo = true;
    Level minimum = Level::Info;
    // Ids count up and aren't reused on removal, so an old id can't remove a newer listener.
    int nextId = 1;
    std::map<int, Listener> listeners;
};

Sink& sink() {
    static Sink* s = new Sink();  // never destroyed: logging from static destructors stays safe
    return *s;
}

const char* prefix(Level level) {
    switch (level) {
        case Level::Info: return "";
        case Level::Warning: return "warning: ";
        case Level::Error: return "error: ";
    }
    return "";
}

}  // namespace

std::string Clip(std::string_view text, size_t limit) {
    if (text.size() <= limit) return std::string(text);
    size_t cut = limit;
    // Never split a UTF-8 sequence.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return std::string(text.substr(0, cut)) + "... [" + std::to_string(text.size() - cut) + " more bytes cut]";
}

void Write(Level level, std::string_view whole) {
    // Whatever a line quotes (a file, an answer, a message) stays a line.
    std::string clipped = whole.size() > kMaxLine ? Clip(whole, kMaxLine) : std::string();
    // An empty clipped means nothing was cut, as Clip's marker makes a cut line non-empty. The
    // view points into clipped, which must stay alive to the end.
    std::string_view message = clipped.empty() ? whole : std::string_view(clipped);
    Sink& s = sink();
    std::vector<Listener> listeners;
    {
        std::lock_guard lock(s.mutex);
        if (level >= s.minimum) {
            if (s.echo) {
                // A string_view has no guaranteed terminator, so the length is passed explicitly.
                std::fprintf(stderr, "%s%.*s\n", prefix(level), static_cast<int>(message.size()), message.data());
            }
            if (s.file.is_open()) {
                s.file << prefix(level) << message << '\n';
                // Flushed per line so that the last messages are already handed to the system if
                // the process crashes.
                s.file.flush();
            }
        }
        // Copied so the calls happen without the lock: a listener that logs or removes itself
        // would otherwise deadlock on this non-recursive mutex.
        for (auto& [id, l] : s.listeners) listeners.push_back(l);
    }
    std::string text(message);
    for (auto& l : listeners) l(level, text);
}

void Info(std::string_view message) { Write(Level::Info, message); }
void Warning(std::string_view message) { Write(Level::Warning, message); }
void Error(std::string_view message) { Write(Level::Error, message); }

void SetFile(const std::filesystem::path& path) {
    Sink& s = sink();
    std::lock_guard lock(s.mutex);
    if (s.file.is_open()) s.file.close();
    if (!path.empty()) {
        std::error_code ec;
        // The error code keeps a failure from throwing; if the file then can't be opened, Write
        // skips it.
        std::filesystem::create_directories(path.parent_path(), ec);
        s.file.open(path, std::ios::app);
    }
}

void SetEcho(bool toStderr) {
    std::lock_guard lock(sink().mutex);
    sink().echo = toStderr;
}

void SetMinimumLevel(Level level) {
    std::lock_guard lock(sink().mutex);
    sink().minimum = level;
}

int AddListener(Listener listener) {
    std::lock_guard lock(sink().mutex);
    int id = sink().nextId++;
    sink().listeners[id] = std::move(listener);
    return id;
}

void RemoveListener(int id) {
    std::lock_guard lock(sink().mutex);
    sink().listeners.erase(id);
}

struct Capture::Store {
    mutable std::mutex mutex;
    std::vector<std::pair<Level, std::string>> lines;
};

Capture::Capture() : store_(std::make_shared<Store>()) {
    // The listener holds the store rather than this. A Write on another thread may have copied the
    // listener before removal and call it after the Capture is gone.
    auto store = store_;
    id_ = AddListener([store](Level level, const std::string& message) {
        std::lock_guard lock(store->mutex);
        store->lines.emplace_back(level, message);
    });
}

Capture::~Capture() { RemoveListener(id_); }

std::vector<std::string> Capture::Lines(Level atLeast) const {
    std::lock_guard lock(store_->mutex);
    std::vector<std::string> out;
    for (auto& [level, text] : store_->lines)
        if (level >= atLeast) out.push_back(text);
    return out;
}

// Searches lines of every level, whereas Lines returns only errors unless told otherwise.
bool Capture::Contains(std::string_view text) const {
    std::lock_guard lock(store_->mutex);
    for (auto& [level, line] : store_->lines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

void Capture::Clear() {
    std::lock_guard lock(store_->mutex);
    store_->lines.clear();
}

}  // namespace engine::Log
