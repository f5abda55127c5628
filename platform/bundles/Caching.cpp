/*
 * Finds, creates and empties the cache folder. Ready makes the folder if needed, and ClearCache
 * goes through it first, so an override set for tests governs both.
 */
#include "platform/bundles/Caching.h"

#include <system_error>

#include "platform/core/Log.h"
#include "platform/storage/Files.h"
#include "platform/storage/Paths.h"

namespace engine {

namespace {
std::optional<bool>& readyOverride() {
    static std::optional<bool> value;
    return value;
}
}  // namespace

std::filesystem::path Caching::Folder() { return Paths::DataDir() / "EngineCache"; }

bool Caching::Ready() {
    if (readyOverride()) return *readyOverride();
    return Files::CreateDirectories(Folder());
}

bool Caching::ClearCache() {
    if (!Ready()) {
        Log::Error("Caching: the cache is not ready; nothing was cleared");
        return false;
    }
    std::error_code ec;
    // The error_code form reports failures here instead of throwing. The folder itself is removed
    // too, so it is made again below.
    std::filesystem::remove_all(Folder(), ec);
    if (ec) {
        Log::Error("Caching: can't clear " + Folder().string() + ": " + ec.message());
        return false;
    }
    return Files::CreateDirectories(Folder());
}

void Caching::SetReadyForTests(std::optional<bool> ready) { readyOverride() = ready; }

}  // namespace engine
