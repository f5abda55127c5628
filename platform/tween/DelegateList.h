#pragma once
// An ordered list of callbacks: a button's click list, a toggle's change list, a tween's finish list.
// Entries added as one-shot are dropped after they ran once; ids identify entries for removal.
#include <functional>
#include <vector>

namespace engine {

class DelegateList {
public:
    using Callback = std::function<void()>;
    struct Entry {
        int id = 0;
        Callback callback;
        bool oneShot = false;
    };

    // Appends a callback; answers its id.
    int Add(Callback callback, bool oneShot = false);
    // Makes this callback the whole list.
    int Set(Callback callback, bool oneShot = false);
    bool Remove(int id);
    bool Contains(int id) const;
    void Clear() { entries_.clear(); }
    bool Empty() const { return entries_.empty(); }
    size_t Size() const { return entries_.size(); }
    const std::vector<Entry>& Entries() const { return entries_; }

    // Runs the entries present when it starts, in order; one removed meanwhile is skipped, one added
    // meanwhile waits for the next run. One-shot entries leave the list once they ran.
    void Execute();

    // Hands the entries over and leaves the list empty (a tween's finish run works on the copy).
    std::vector<Entry> Take();
    void Append(Entry entry) { entries_.push_back(std::move(entry)); }

private:
    std::vector<Entry> entries_;
};

}  // namespace engine
