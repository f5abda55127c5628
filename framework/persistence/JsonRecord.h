#pragma once
// Typed conversion between records and JSON trees.
//
// A record lists its members once, in a template method:
//
//   struct LevelUp {
//       int Level = 0;
//       std::vector<int> Rewards;
//       template <class V> void Members(V& v) { v("Level", Level); v("Rewards", Rewards); }
//   };
//
// Reading ignores JSON members the record lacks and keeps the default of members the JSON lacks.
// Supported member types: bool, integers, float, double, std::string, enums (as their number),
// std::vector, std::map<std::string, T> (as an object), std::optional and std::shared_ptr
// (null <-> empty), engine::Json (kept as it stands), nested records, and KeyValueArray (a map
// written as an array of {"Key", "Value"} objects).
// Enums are written as their number; an enum with an EnumNames<E> table (game_core/EnumNames.h)
// is also read from its member's name, ignoring case. A record with an OnDeserialized() method
// has it called after its members were read.
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>
#include <cctype>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/data/Json.h"

template <class E>
struct EnumNames;

namespace JsonRecords {

struct Settings {
    // Writing: members whose value is null (an empty optional) are left out.
    bool omitNullsOnWrite = false;
    // Reading: a null member is skipped (the member keeps its value) instead of being read as empty.
    bool skipNullsOnRead = false;
};

// The reader's default settings (tag values): nulls read into their members, nulls written.
inline Settings TagSettings() { return {}; }
// The stored files' settings: nulls left out when writing and skipped when reading.
inline Settings StoredSettings() { return {true, true}; }

class ReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A dictionary member stored as an array of key/value objects.
template <class M>
struct KeyValueArray {
    M& map;
};
template <class M>
KeyValueArray<M> AsKeyValueArray(M& m) {
    return {m};
}

template <class T> void Write(engine::Json& out, const T& value, const Settings& s);
template <class T> void Read(const engine::Json& in, T& value, const Settings& s, const std::string& path);

namespace detail {

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsMap : std::false_type {};
template <class V, class C, class A> struct IsMap<std::map<std::string, V, C, A>> : std::true_type {};
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
template <class T> struct IsShared : std::false_type {};
template <class T> struct IsShared<std::shared_ptr<T>> : std::true_type {};
template <class T> struct IsKeyValue : std::false_type {};
template <class M> struct IsKeyValue<KeyValueArray<M>> : std::true_type {};

// The double nearest to the shortest text that reads back as the same float, so 0.1f is written 0.1.
inline double ShortestDouble(float value) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    double d = value;
    std::from_chars(buf, res.ptr, d);
    return d;
}

inline bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

[[noreturn]] inline void fail(const std::string& path, const std::string& what) {
    throw ReadError("Error converting value at '" + path + "': " + what);
}

// A wrapped value would silently change a saved balance; refuse it instead.
template <class T, class N>
T checkedInteger(N value, const std::string& path) {
    if (!std::in_range<T>(value)) fail(path, "out of range");
    return static_cast<T>(value);
}

template <class T>
T readNumber(const engine::Json& j, const std::string& path) {
    if (j.is_number()) {
        if constexpr (std::is_integral_v<T>) {
            if (j.is_number_float()) {
                double d = j.get<double>();
                // Range first: casting a double that does not fit is undefined.
                if (!(d >= static_cast<double>(std::numeric_limits<T>::min()) &&
                      d <= static_cast<double>(std::numeric_limits<T>::max())))
                    fail(path, "out of range");
                if (d != std::trunc(d)) fail(path, "not a whole number");
                return static_cast<T>(d);
            }
            if (j.is_number_unsigned()) return checkedInteger<T>(j.get<unsigned long long>(), path);
            return checkedInteger<T>(j.get<long long>(), path);
        } else {
            return static_cast<T>(j.get<double>());
        }
    }
    if (j.is_string()) {  // numbers given as text are read too
        const std::string& s = j.get_ref<const std::string&>();
        try {
            size_t used = 0;
            if constexpr (std::is_integral_v<T>) {
                long long v = std::stoll(s, &used);
                if (used == s.size()) return checkedInteger<T>(v, path);
            } else {
                double v = std::stod(s, &used);
                if (used == s.size()) return static_cast<T>(v);
            }
        } catch (const ReadError&) {
            throw;
        } catch (...) {
        }
    }
    if (j.is_boolean() && std::is_integral_v<T>) return static_cast<T>(j.get<bool>() ? 1 : 0);
    fail(path, "expected a number");
}

template <class V>
struct Writer {
    engine::Json& out;
    const Settings& s;
    template <class T>
    void operator()(const char* name, const T& value) {
        if constexpr (IsOptional<T>::value || IsShared<T>::value) {
            if (!value) {
                if (!s.omitNullsOnWrite) out[name] = nullptr;
                return;
            }
        }
        engine::Json j;
        Write(j, value, s);
        out[name] = std::move(j);
    }
    template <class M>
    void operator()(const char* name, KeyValueArray<M> kv) {
        engine::Json arr = engine::Json::array();
        for (auto& [k, v] : kv.map) {
            engine::Json entry = engine::Json::object();
            engine::Json key, val;
            Write(key, k, s);
            Write(val, v, s);
            entry["Key"] = std::move(key);
            entry["Value"] = std::move(val);
            arr.push_back(std::move(entry));
        }
        out[name] = std::move(arr);
    }
};

struct Reader {
    const engine::Json& in;
    const Settings& s;
    const std::string& path;
    template <class T>
    void operator()(const char* name, T& value) {
        auto it = in.find(name);
        if (it == in.end()) return;
        if (it->is_null()) {
            if (s.skipNullsOnRead) return;
            value = T{};
            return;
        }
        Read(*it, value, s, path + "." + name);
    }
    template <class M>
    void operator()(const char* name, KeyValueArray<M> kv) {
        auto it = in.find(name);
        if (it == in.end()) return;
        if (it->is_null()) {
            if (!s.skipNullsOnRead) kv.map.clear();
            return;
        }
        std::string p = path + "." + name;
        if (!it->is_array()) fail(p, "expected an array of key/value entries");
        M result;
        for (const auto& entry : *it) {
            if (!entry.is_object()) continue;
            auto k = entry.find("Key");
            if (k == entry.end() || k->is_null()) fail(p, "an entry has no Key");
            typename M::key_type key{};
            Read(*k, key, s, p + ".Key");
            typename M::mapped_type val{};
            if (auto v = entry.find("Value"); v != entry.end() && !v->is_null()) Read(*v, val, s, p + ".Value");
            if (result.count(key)) fail(p, "a key repeats");
            result.emplace(std::move(key), std::move(val));
        }
        kv.map = std::move(result);
    }
};

}  // namespace detail

template <class T>
void Write(engine::Json& out, const T& value, const Settings& s) {
    using namespace detail;
    if constexpr (std::is_same_v<T, bool>) {
        out = value;
    } else if constexpr (std::is_enum_v<T>) {
        out = static_cast<long long>(value);
    } else if constexpr (std::is_integral_v<T>) {
        out = value;
    } else if constexpr (std::is_same_v<T, float>) {
        out = ShortestDouble(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        out = static_cast<double>(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        out = value;
    } else if constexpr (std::is_same_v<T, engine::Json>) {
        out = value;
    } else if constexpr (IsOptional<T>::value) {
        if (value) Write(out, *value, s);
        else out = nullptr;
    } else if constexpr (IsShared<T>::value) {
        if (value) Write(out, *value, s);
        else out = nullptr;
    } else if constexpr (IsVector<T>::value) {
        out = engine::Json::array();
        for (const auto& e : value) {
            engine::Json j;
            Write(j, e, s);
            out.push_back(std::move(j));
        }
    } else if constexpr (IsMap<T>::value) {
        out = engine::Json::object();
        for (const auto& [k, v] : value) {
            engine::Json j;
            Write(j, v, s);
            out[k] = std::move(j);
        }
    } else {
        out = engine::Json::object();
        detail::Writer<T> w{out, s};
        const_cast<T&>(value).Members(w);
    }
}

template <class T>
void Read(const engine::Json& in, T& value, const Settings& s, const std::string& path) {
    using namespace detail;
    if constexpr (std::is_same_v<T, bool>) {
        if (in.is_boolean()) value = in.get<bool>();
        else if (in.is_number()) value = in.get<double>() != 0;
        else if (in.is_string() && (in == "true" || in == "True")) value = true;
        else if (in.is_string() && (in == "false" || in == "False")) value = false;
        else fail(path, "expected true or false");
    } else if constexpr (std::is_enum_v<T>) {
        if constexpr (requires { EnumNames<T>::Names; }) {
            if (in.is_string()) {
                const std::string& text = in.get_ref<const std::string&>();
                const auto& names = EnumNames<T>::Names;
                for (size_t i = 0; i < names.size(); ++i)
                    if (sameIgnoringCase(names[i], text)) {
                        value = static_cast<T>(i);
                        return;
                    }
            }
        }
        value = static_cast<T>(readNumber<long long>(in, path));
    } else if constexpr (std::is_arithmetic_v<T>) {
        value = readNumber<T>(in, path);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (in.is_string()) value = in.get<std::string>();
        else if (in.is_number() || in.is_boolean()) value = in.is_boolean() ? (in.get<bool>() ? "True" : "False") : in.dump();
        else fail(path, "expected a text");
    } else if constexpr (std::is_same_v<T, engine::Json>) {
        value = in;
    } else if constexpr (IsOptional<T>::value) {
        if (in.is_null()) {
            value.reset();
        } else {
            typename T::value_type v{};
            Read(in, v, s, path);
            value = std::move(v);
        }
    } else if constexpr (IsShared<T>::value) {
        if (in.is_null()) {
            value.reset();
        } else {
            if (!value) value = std::make_shared<typename T::element_type>();
            Read(in, *value, s, path);
        }
    } else if constexpr (IsVector<T>::value) {
        if (!in.is_array()) fail(path, "expected an array");
        T result;
        result.reserve(in.size());
        size_t i = 0;
        for (const auto& e : in) {
            typename T::value_type v{};
            if (!e.is_null()) Read(e, v, s, path + "[" + std::to_string(i) + "]");
            result.push_back(std::move(v));
            ++i;
        }
        value = std::move(result);
    } else if constexpr (IsMap<T>::value) {
        if (!in.is_object()) fail(path, "expected an object");
        T result;
        for (auto it = in.begin(); it != in.end(); ++it) {
            typename T::mapped_type v{};
            if (!it->is_null()) Read(*it, v, s, path + "." + it.key());
            result[it.key()] = std::move(v);
        }
        value = std::move(result);
    } else {
        if (!in.is_object()) fail(path, "expected an object");
        detail::Reader r{in, s, path};
        value.Members(r);
        if constexpr (requires { value.OnDeserialized(); }) value.OnDeserialized();
    }
}

// Convenience: a whole record to a tree and back.
template <class T>
engine::Json ToJson(const T& value, const Settings& s = TagSettings()) {
    engine::Json j;
    Write(j, value, s);
    return j;
}
template <class T>
T FromJson(const engine::Json& j, const Settings& s = TagSettings()) {
    T value{};
    Read(j, value, s, "$");
    return value;
}

}  // namespace JsonRecords
