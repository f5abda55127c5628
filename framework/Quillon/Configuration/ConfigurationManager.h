#pragma once
// Loads configuration records of type T from the resource texts under "Configuration/".
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "framework/persistence/JSONDataSerializer.h"
#include "framework/StringFormat.h"
#include "platform/storage/Resources.h"

namespace Quillon::Configuration {

class FileNotFoundError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ConfigurationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class T>
class ConfigurationManager {
public:
    static std::string LoadConfigurationData(const std::string& fileName) {
        std::string path = "Configuration/" + std::filesystem::path(fileName).stem().string();
        auto text = engine::Resources::LoadText(path);
        if (!text)
            throw FileNotFoundError(StringFormat::Format("Error reading configuration from resources. File name: {0}.", path));
        return *text;
    }

    static T LoadConfiguration(const std::string& fileName) {
        std::string data = LoadConfigurationData(fileName);
        try {
            return JSONDataSerializer().Deserialize<T>(data);
        } catch (const std::exception& e) {
            // The message carries the underlying failure so the one error line says what was wrong.
            throw ConfigurationError(StringFormat::Format("Error deserializing configuration data: {0}.", e.what()));
        }
    }

    // Loads "appConfig.txt" into the kept configuration.
    static void LoadConfiguration() { kept_ = LoadConfiguration("appConfig.txt"); }

    static const T& Configuration() {
        if (!kept_) LoadConfiguration();
        return *kept_;
    }

private:
    inline static std::optional<T> kept_;
};

}  // namespace Quillon::Configuration
