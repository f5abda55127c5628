#pragma once
// Where the game keeps its own data and where it finds the content it was built with.
#include <filesystem>
#include <string>

namespace engine {

class Paths {
public:
    // The --data-dir option; an empty path goes back to the default.
    static void SetDataDir(const std::filesystem::path& path);
    // $XDG_DATA_HOME/coinpusher, else ~/.local/share/coinpusher; created on first use.
    static std::filesystem::path DataDir();
    // Whether the data folder exists (made if missing) and takes files; error says why not.
    static bool DataDirUsable(std::string& error);

    // An empty path goes back to the default.
    static void SetPackageDir(const std::filesystem::path& path);
    // "content" next to the executable if it is there, else the folder the build names, else ./content.
    static std::filesystem::path PackageDir();
    // The bundles shipped with the game: PackageDir()/bundles.
    static std::filesystem::path StreamingAssetsDir();
};

}  // namespace engine
