#pragma once
// A dictionary that keeps its keys in the order of the configuration text: offer tags are walked
// in that order (first scenario group, category entries, price tiers), so a sorted map won't do.
// Read from and written to a JSON object by JsonRecords.
#include <string>
#include <utility>
#include <vector>

#include "framework/persistence/JsonRecord.h"

template <class V>
struct OrderedDictionary {
    std::vector<std::pair<std::string, V>> entries;

    bool empty() const { return entries.empty(); }
    size_t size() const { return entries.size(); }
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }
    auto begin() { return entries.begin(); }
    auto end() { return entries.end(); }

    const V* Find(const std::string& key) const {
        for (const auto& [k, v] : entries)
            if (k == key) return &v;
        return nullptr;
    }
    V* Find(const std::string& key) {
        for (auto& [k, v] : entries)
            if (k == key) return &v;
        return nullptr;
    }
    bool ContainsKey(const std::string& key) const { return Find(key) != nullptr; }
    // Adds at the end, or replaces the value in place.
    V& Set(const std::string& key, V value) {
        if (V* v = Find(key)) return *v = std::move(value);
        entries.emplace_back(key, std::move(value));
        return entries.back().second;
    }
};

namespace JsonRecords {

template <class V>
void Read(const engine::Json& in, OrderedDictionary<V>& value, const Settings& s, const std::string& path) {
    if (!in.is_object()) detail::fail(path, "expected an object");
    OrderedDictionary<V> result;
    for (auto it = in.begin(); it != in.end(); ++it) {
        V v{};
        if (!it->is_null()) Read(*it, v, s, path + "." + it.key());
        result.Set(it.key(), std::move(v));
    }
    value = std::move(result);
}

template <class V>
void Write(engine::Json& out, const OrderedDictionary<V>& value, const Settings& s) {
    out = engine::Json::object();
    for (const auto& [k, v] : value.entries) {
        engine::Json j;
        Write(j, v, s);
        out[k] = std::move(j);
    }
}

}  // namespace JsonRecords
