/*
 * Keeps callbacks in the order they were added and lets them change the list while it runs.
 */
#include "platform/tween/DelegateList.h"

#include <algorithm>

namespace engine {

namespace {
// Starting at 1 leaves 0 free, which Tweener uses to mark a removed entry.
int nextDelegateId = 1;  // unique across lists, so an id never names an entry of another list
}

int DelegateList::Add(Callback callback, bool oneShot) {
    int id = nextDelegateId++;
    entries_.push_back({id, std::move(callback), oneShot});
    return id;
}

int DelegateList::Set(Callback callback, bool oneShot) {
    entries_.clear();
    return Add(std::move(callback), oneShot);
}

bool DelegateList::Remove(int id) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    if (it == entries_.end()) return false;
    entries_.erase(it);
    return true;
}

bool DelegateList::Contains(int id) const {
    return std::any_of(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
}

void DelegateList::Execute() {
    // Callbacks may add or remove entries, which would invalidate iteration over the live list;
    // the copy stays stable.
    auto snapshot = entries_;
    for (auto& e : snapshot) {
        if (!Contains(e.id)) continue;
        // Removed before the call, so a callback that runs the list again does not trigger itself
        // twice.
        if (e.oneShot) Remove(e.id);
        if (e.callback) e.callback();
    }
}

std::vector<DelegateList::Entry> DelegateList::Take() {
    std::vector<Entry> out;
    out.swap(entries_);
    return out;
}

}  // namespace engine
