#pragma once
// The grouped error log: "[group] message" at error level only; debug and warning calls write nothing.
#include <string>
#include <string_view>

#include "framework/StringFormat.h"

// Kept light: nearly every file logs, so the configuration (and its JSON reader) stays out of here.
namespace engine {
class Object;
}
class LoggerConfiguration;

enum class DebugLevel { All = 0, ErrorsAndWarnings = 1, Errors = 2 };

class Logger {
public:
    static constexpr const char* CONFIG_FILE_PATH = "loggerConfig";
    static std::string ConfigFilePath() { return CONFIG_FILE_PATH; }
    static DebugLevel CurrentDebugLevel() { return DebugLevel::Errors; }
    static bool IsGroupActive(const std::string&) { return true; }
    static const LoggerConfiguration& GetLoggerConfiguration();

    static void LogError(std::string_view message, std::string_view debugGroup = "UNGROUPED");
    static void LogError(std::string_view message, const engine::Object* context, std::string_view debugGroup = "UNGROUPED");
    template <class... A>
    static void LogErrorFormat(std::string_view message, std::string_view debugGroup, const A&... arguments) {
        LogError(StringFormat::Format(message, arguments...), debugGroup);
    }

    template <class... A> static void Log(A&&...) {}
    template <class... A> static void LogFormat(A&&...) {}
    template <class... A> static void LogWarning(A&&...) {}
    template <class... A> static void LogWarningFormat(A&&...) {}

private:
    static void EnsureStarted();
};
