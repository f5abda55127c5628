/*
 * Turns a clip's curves into indices of shared bindings and keeps the list per clip id until the
 * clip's version changes or Reset drops everything.
 */
#include "platform/anim/ClipBindingTable.h"

namespace engine {

void ClipBindingTable::Reset() {
    bindings_.clear();
    byKey_.clear();
    clips_.clear();
}

const std::vector<int>& ClipBindingTable::Resolve(const GameObject& root, const AnimationClip& clip) {
    ClipEntry& entry = clips_[clip.Id()];
    if (entry.version == clip.Version()) return entry.indices;
    entry.version = clip.Version();
    entry.indices.clear();
    for (auto& c : clip.Curves()) {
        // The line breaks keep the parts apart: path "a" with type "bc" and path "ab" with type
        // "c" would otherwise share a key.
        std::string key = c.path + '\n' + c.type + '\n' + c.property;
        auto it = byKey_.find(key);
        if (it == byKey_.end()) {
            auto binding = AnimatedProperty::Bind(root, c.path, c.type, c.property);
            // A failed bind is remembered as -1 as well, so it isn't tried again before Reset.
            int index = -1;
            if (binding.Valid()) {
                index = static_cast<int>(bindings_.size());
                bindings_.push_back(std::move(binding));
            }
            it = byKey_.emplace(key, index).first;
        }
        entry.indices.push_back(it->second);
    }
    return entry.indices;
}

}  // namespace engine
