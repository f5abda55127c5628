#include "framework/log/Logger.h"
#include "framework/log/LoggerConfiguration.h"

#include <mutex>
#include <optional>

#include "framework/Quillon/Configuration/ConfigurationManager.h"
#include "platform/core/Log.h"

namespace {
std::once_flag started;
std::optional<LoggerConfiguration> configuration;
}  // namespace

void Logger::EnsureStarted() {
    // The save writer logs from its pool thread too, so the first use may come from any thread.
    std::call_once(started, [] {
        try {
            configuration = Quillon::Configuration::ConfigurationManager<LoggerConfiguration>::LoadConfiguration(CONFIG_FILE_PATH);
        } catch (const std::exception& e) {
            engine::Log::Error(StringFormat::Format("Error loading logger configuration: {0}.", e.what()));
        }
        if (!configuration) configuration.emplace();
    });
}

const LoggerConfiguration& Logger::GetLoggerConfiguration() {
    EnsureStarted();
    return *configuration;
}

void Logger::LogError(std::string_view message, std::string_view debugGroup) {
    EnsureStarted();
    std::string line;
    line.reserve(message.size() + debugGroup.size() + 3);
    line += '[';
    line += debugGroup;
    line += "] ";
    line += message;
    engine::Log::Error(line);
}

void Logger::LogError(std::string_view message, const engine::Object* context, std::string_view debugGroup) {
    // The context object only names where the line came from on the phone's console.
    LogError(message, debugGroup);
}
