#pragma once
// What the SDK stand-ins would have sent, one JSON object a line, in "analytics.log" or
// "sdk.log" in the data folder. Any thread.
#include <string>
#include <vector>

#include "platform/data/Json.h"

namespace engine {

class AnalyticsLog {
public:
    static constexpr const char* kAnalyticsFile = "analytics.log";
    static constexpr const char* kSdkFile = "sdk.log";

    // Appends record (with "sdk" = service) as one line of file.
    static void Append(const std::string& file, const std::string& service, Json record);
    // Every record of file, in order; lines that do not parse are left out.
    static std::vector<Json> Read(const std::string& file);
};

}  // namespace engine
