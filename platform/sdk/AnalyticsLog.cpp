/*
 * Stores each record as a line of JSON in a file opened afresh for every call. One mutex covers
 * both directions and all files, so lines from different threads do not mix and Read meets no
 * half-written line.
 */
#include "platform/sdk/AnalyticsLog.h"

#include <fstream>
#include <mutex>

#include "platform/core/Log.h"
#include "platform/storage/Paths.h"

namespace engine {

namespace {
std::mutex fileMutex;

// What a service would be sent can be long (a push body, an error line): the record keeps the start.
constexpr size_t kMaxText = 1024;

void ClipTexts(Json& value) {
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (text.size() > kMaxText) value = Log::Clip(text, kMaxText);
    } else if (value.is_structured()) {
        // Goes down through nested objects and arrays; keys keep their full length.
        for (auto& member : value) ClipTexts(member);
    }
}
}  // namespace

void AnalyticsLog::Append(const std::string& file, const std::string& service, Json record) {
    Json line = Json::object();
    line["sdk"] = service;
    // Copied after the service name, so a record with its own "sdk" key overrides it.
    for (auto& [key, value] : record.items()) line[key] = value;
    ClipTexts(line);
    std::lock_guard lock(fileMutex);
    std::ofstream out(Paths::DataDir() / file, std::ios::app);
    if (!out) {
        Log::Warning("SDK log " + file + " cannot be written");
        return;
    }
    // Indent -1 keeps the record on one line, and invalid UTF-8 is replaced where dump would
    // otherwise throw.
    out << line.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
}

std::vector<Json> AnalyticsLog::Read(const std::string& file) {
    std::lock_guard lock(fileMutex);
    std::vector<Json> records;
    std::ifstream in(Paths::DataDir() / file);
    for (std::string line; std::getline(in, line);) {
        Json record;
        if (ParseJson(line, record)) records.push_back(std::move(record));
    }
    return records;
}

}  // namespace engine
