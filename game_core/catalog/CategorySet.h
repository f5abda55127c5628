#pragma once
// The collected prizes of one category, counted by colour.
#include "game_core/catalog/Sort.h"

class CategorySet {
public:
    int Blue = 0;
    int Green = 0;
    int Purple = 0;
    int Red = 0;

    // Only the four colours count; any other sort changes nothing and reads 0.
    void AddAmount(Tollgrove::Enums::Sort sort);
    void RemoveAmount(Tollgrove::Enums::Sort sort);  // no floor at zero
    int GetAmount(Tollgrove::Enums::Sort sort) const;

    bool HasSet() const { return Blue > 0 && Green > 0 && Purple > 0 && Red > 0; }
    void RemoveOneSet();

    bool operator==(const CategorySet&) const = default;

    template <class V>
    void Members(V& v) {
        v("Blue", Blue);
        v("Green", Green);
        v("Purple", Purple);
        v("Red", Red);
    }

private:
    int* Counter(Tollgrove::Enums::Sort sort);
};
