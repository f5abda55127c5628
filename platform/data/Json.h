#pragma once
// JSON with key order kept (configs are written back and diffed), plus reads that never throw.
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

// Deeper documents are refused: copying, printing or freeing a tree recurses once per level, so a
// hostile file nested a hundred thousand deep would overflow the stack at every start.
inline constexpr int kMaxJsonDepth = 128;

// Parses text into out. On failure (bad syntax, or nesting deeper than maxDepth) out is null,
// error (if given) says why, and false is returned.
bool ParseJson(std::string_view text, Json& out, std::string* error = nullptr, int maxDepth = kMaxJsonDepth);

// obj[key] as T, or fallback when obj is not an object, the key is missing, the value has
// another type or does not fit T. Integers read as floats; floats never read as integers.
template <class T>
T JsonValue(const Json& obj, std::string_view key, T fallback) {
    if (!obj.is_object()) return fallback;
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    const Json& v = *it;
    if constexpr (std::is_same_v<T, bool>) {
        return v.is_boolean() ? v.get<bool>() : fallback;
    } else if constexpr (std::is_integral_v<T>) {
        if (v.is_number_unsigned()) {
            auto u = v.get<std::uint64_t>();
            return u <= static_cast<std::uint64_t>(std::numeric_limits<T>::max()) ? static_cast<T>(u) : fallback;
        }
        if (!v.is_number_integer()) return fallback;
        auto s = v.get<std::int64_t>();
        if constexpr (std::is_unsigned_v<T>) {
            if (s < 0 || static_cast<std::uint64_t>(s) > std::numeric_limits<T>::max()) return fallback;
        } else {
            if (s < std::numeric_limits<T>::min() || s > std::numeric_limits<T>::max()) return fallback;
        }
        return static_cast<T>(s);
    } else if constexpr (std::is_floating_point_v<T>) {
        return v.is_number() ? static_cast<T>(v.get<double>()) : fallback;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return v.is_string() ? v.get<std::string>() : fallback;
    } else if constexpr (std::is_same_v<T, Json>) {
        return v;
    } else {
        try {
            return v.get<T>();
        } catch (const Json::exception&) {
            return fallback;
        }
    }
}

// So that JsonValue(obj, "name", "default") reads a std::string.
inline std::string JsonValue(const Json& obj, std::string_view key, const char* fallback) {
    return JsonValue<std::string>(obj, key, std::string(fallback));
}

}  // namespace engine
