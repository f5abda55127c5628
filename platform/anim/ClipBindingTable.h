#pragma once
// The properties one player (an animator or a legacy animation) drives, resolved once per clip
// against the player's object and shared by every clip that drives the same property.
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/anim/AnimatedProperty.h"
#include "platform/anim/AnimationClip.h"

namespace engine {

class ClipBindingTable {
public:
    // Forgets every binding; the next Resolve binds again (children may have changed).
    void Reset();
    // For each curve of the clip, the index of its binding, or -1 when it can't be bound.
    const std::vector<int>& Resolve(const GameObject& root, const AnimationClip& clip);
    const AnimatedProperty::Binding& At(int index) const { return bindings_[static_cast<size_t>(index)]; }
    int Size() const { return static_cast<int>(bindings_.size()); }

private:
    struct ClipEntry {
        unsigned version = 0;
        std::vector<int> indices;
    };
    std::vector<AnimatedProperty::Binding> bindings_;
    std::map<std::string, int> byKey_;
    std::unordered_map<int, ClipEntry> clips_;
};

}  // namespace engine
