#pragma once
// Built-in resources by path without extension ("Configuration/TagConfig"), from the package folder.
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Resources {
public:
    // The text of the first file found at PackageDir()/path with "", ".json", ".txt", ".xml" or ".bytes".
    static std::optional<std::string> LoadText(const std::string& path);
    static std::optional<std::vector<uint8_t>> LoadBytes(const std::string& path);
    static bool Exists(const std::string& path);
};

}  // namespace engine
