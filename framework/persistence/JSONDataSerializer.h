#pragma once
// The one configuration of the JSON reader and writer for the texts the game stores: JSON members
// the record lacks are ignored, null members are left out when writing and skipped when reading.
#include <string>

#include "framework/persistence/JsonRecord.h"

namespace Quillon::Networking {
// Reads and writes records as texts.
class IDataSerializer {
public:
    virtual ~IDataSerializer() = default;
};
}  // namespace Quillon::Networking

enum class Formatting { None, Indented };

class JSONDataSerializer : public Quillon::Networking::IDataSerializer {
public:
    JSONDataSerializer() : settings_(JsonRecords::StoredSettings()) {}
    explicit JSONDataSerializer(JsonRecords::Settings settings) : settings_(settings) {}

    const JsonRecords::Settings& Settings() const { return settings_; }

    // Indented unless asked otherwise.
    template <class T>
    std::string Serialize(const T& obj, Formatting formatting = Formatting::Indented) const {
        return Dump(JsonRecords::ToJson(obj, settings_), formatting);
    }
    // Compact, with a new serializer's settings.
    template <class T>
    static std::string SerializeObject(const T& obj) {
        return JSONDataSerializer().Serialize(obj, Formatting::None);
    }
    // Throws JsonRecords::ReadError (or a parse error) for text that doesn't fit; callers handle it.
    template <class T>
    T Deserialize(const std::string& data) const {
        return JsonRecords::FromJson<T>(Parse(data), settings_);
    }

    static std::string Dump(const engine::Json& json, Formatting formatting);
    // Throws JsonRecords::ReadError on malformed text.
    static engine::Json Parse(const std::string& text);

private:
    JsonRecords::Settings settings_;
};
