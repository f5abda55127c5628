/*
 * Keeps pools as name and pointer pairs in a vector, searched from the front, so iteration, Keys
 * and Values follow the order of insertion. It does not own the pools: an entry must be removed
 * before its pool is destroyed.
 */
#include "platform/pool/SpawnPoolsDict.h"

#include <algorithm>

namespace engine {

SpawnPool* SpawnPoolsDict::operator[](const std::string& name) const {
    SpawnPool* pool = Find(name);
    if (!pool) throw std::out_of_range("no object pool named \"" + name + "\"");
    return pool;
}

SpawnPool* SpawnPoolsDict::Find(const std::string& name) const {
    for (auto& [n, pool] : entries_)
        if (n == name) return pool;
    return nullptr;
}

std::vector<std::string> SpawnPoolsDict::Keys() const {
    std::vector<std::string> out;
    for (auto& e : entries_) out.push_back(e.first);
    return out;
}

std::vector<SpawnPool*> SpawnPoolsDict::Values() const {
    std::vector<SpawnPool*> out;
    for (auto& e : entries_) out.push_back(e.second);
    return out;
}

void SpawnPoolsDict::Add(const std::string& name, SpawnPool* pool) {
    for (auto& e : entries_)
        if (e.first == name) {
            // Replacing in place keeps the names unique and the entry's position unchanged.
            e.second = pool;
            return;
        }
    entries_.emplace_back(name, pool);
}

void SpawnPoolsDict::Remove(SpawnPool* pool) {
    // Matches the pointer, not the name, so the pool's current name does not matter.
    std::erase_if(entries_, [pool](const Entry& e) { return e.second == pool; });
}

}  // namespace engine
