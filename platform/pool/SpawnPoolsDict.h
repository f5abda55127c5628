#pragma once
// The live pools by name, in the order they were made.
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class SpawnPool;

class SpawnPoolsDict {
public:
    using Entry = std::pair<std::string, SpawnPool*>;

    // Throws std::out_of_range naming the pool when there is none (callers' handlers log it).
    SpawnPool* operator[](const std::string& name) const;
    bool ContainsKey(const std::string& name) const { return Find(name) != nullptr; }
    bool TryGetValue(const std::string& name, SpawnPool*& out) const {
        out = Find(name);
        return out != nullptr;
    }
    SpawnPool* Find(const std::string& name) const;
    int Count() const { return static_cast<int>(entries_.size()); }
    std::vector<std::string> Keys() const;
    std::vector<SpawnPool*> Values() const;
    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }

private:
    friend class PoolManager;
    void Add(const std::string& name, SpawnPool* pool);
    void Remove(SpawnPool* pool);
    void Clear() { entries_.clear(); }
    std::vector<Entry> entries_;
};

}  // namespace engine
