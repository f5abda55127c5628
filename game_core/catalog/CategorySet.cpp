/*
 * Maps a colour to its counter in one place, Counter, which the add, remove and read methods
 * share; its null for other sorts is what makes them do nothing or read 0.
 */
#include "game_core/catalog/CategorySet.h"

using Tollgrove::Enums::Sort;

int* CategorySet::Counter(Sort sort) {
    switch (sort) {
        case Sort::Blue: return &Blue;
        case Sort::Green: return &Green;
        case Sort::Purple: return &Purple;
        case Sort::Red: return &Red;
        default: return nullptr;
    }
}

void CategorySet::AddAmount(Sort sort) {
    if (int* c = Counter(sort)) ++*c;
}

void CategorySet::RemoveAmount(Sort sort) {
    if (int* c = Counter(sort)) --*c;
}

int CategorySet::GetAmount(Sort sort) const {
    // The cast only reuses the non-const lookup; the counter is read and not written.
    const int* c = const_cast<CategorySet*>(this)->Counter(sort);
    return c ? *c : 0;
}

// Ask HasSet first: no counter is checked here, so a missing colour would go to -1.
void CategorySet::RemoveOneSet() {
    --Blue;
    --Green;
    --Purple;
    --Red;
}
