#include "framework/persistence/JSONDataSerializer.h"

std::string JSONDataSerializer::Dump(const engine::Json& json, Formatting formatting) {
    // Broken UTF-8 in a text becomes replacement characters rather than failing the whole write.
    return json.dump(formatting == Formatting::Indented ? 2 : -1, ' ', false, engine::Json::error_handler_t::replace);
}

engine::Json JSONDataSerializer::Parse(const std::string& text) {
    engine::Json json;
    std::string error;
    if (!engine::ParseJson(text, json, &error)) throw JsonRecords::ReadError("Invalid JSON: " + error);
    return json;
}
