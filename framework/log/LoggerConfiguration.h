/*
 * Holds the logger's debug level and group list as a record the JSON reader can fill. The
 * constructor sets usable defaults, so Logger can fall back to a default-built object when loading
 * throws.
 */
#pragma once
// The logger's own configuration (resource "Configuration/loggerConfig"); nothing filters by it.
#include <string>
#include <vector>

#include "framework/Quillon/Configuration/SerializableConfiguration.h"
#include "framework/log/Logger.h"

struct LogGroup {
    std::string Name;
    bool IsActive = false;
    bool operator<(const LogGroup& o) const { return Name < o.Name; }
    template <class V> void Members(V& v) {
        v("Name", Name);
        v("IsActive", IsActive);
    }
};

class LoggerConfiguration : public Quillon::Configuration::SerializableConfiguration<LoggerConfiguration> {
public:
    static constexpr const char* UNGROUPED_DEBUG_GROUP = "UNGROUPED";

    LoggerConfiguration() : DebugLevel_(::DebugLevel::Errors), LogGroups({LogGroup{UNGROUPED_DEBUG_GROUP, true}}) {}

    ::DebugLevel DebugLevel_;
    // Reading through JsonRecords replaces the whole list, so a stored list without UNGROUPED
    // drops the default group.
    std::vector<LogGroup> LogGroups;

    template <class V> void Members(V& v) {
        v("DebugLevel", DebugLevel_);
        v("LogGroups", LogGroups);
    }
};
