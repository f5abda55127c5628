/*
 * Finds a resource file under the package folder by trying a fixed list of extensions, then reads
 * it whole. A rejected path, a missing file and a failed read all come back as nullopt.
 */
#include "platform/storage/Resources.h"

#include <filesystem>

#include "platform/storage/Files.h"
#include "platform/storage/Paths.h"

namespace engine {

namespace {
std::optional<std::filesystem::path> locate(const std::string& path) {
    // Two dots in a row are refused anywhere, even inside a name such as "a..b".
    if (path.empty() || path.find("..") != std::string::npos) return std::nullopt;
    // Order decides between files sharing a stem: the exact name wins, then .json.
    for (const char* ext : {"", ".json", ".txt", ".xml", ".bytes"}) {
        std::filesystem::path p = Paths::PackageDir() / (path + ext);
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return std::nullopt;
}
}  // namespace

std::optional<std::string> Resources::LoadText(const std::string& path) {
    auto p = locate(path);
    std::string text;
    if (!p || !Files::ReadText(*p, text)) return std::nullopt;
    return text;
}

std::optional<std::vector<uint8_t>> Resources::LoadBytes(const std::string& path) {
    auto p = locate(path);
    std::vector<uint8_t> bytes;
    if (!p || !Files::ReadBytes(*p, bytes)) return std::nullopt;
    return bytes;
}

bool Resources::Exists(const std::string& path) { return locate(path).has_value(); }

}  // namespace engine
