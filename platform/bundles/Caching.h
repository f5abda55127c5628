#pragma once
// The engine's own bundle cache: a folder in the data folder that the engine would fill with
// bundles it fetched by itself. The game keeps its own cache and only ever empties this one.
#include <filesystem>
#include <optional>

namespace engine {

class Caching {
public:
    // The cache can be used: its folder exists or can be made.
    static bool Ready();
    // Deletes everything in the cache; false (with an error line) when it is not ready or a file stays.
    static bool ClearCache();
    static std::filesystem::path Folder();  // DataDir()/EngineCache

    // Tests hold the cache "not ready" (or force it ready); nullopt goes back to the real answer.
    static void SetReadyForTests(std::optional<bool> ready);
};

}  // namespace engine
