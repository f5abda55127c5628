#pragma once
// Tests and names over the kinds of table objects.
#include <string>
#include <vector>

#include "game_core/catalog/Sort.h"

class SortUtility {
public:
    // The special coin's display name; throws std::out_of_range for a sort without one.
    static const std::string& GetName(Tollgrove::Enums::Sort sort);
    static bool IsSimpleCoin(Tollgrove::Enums::Sort sort) { return sort == Tollgrove::Enums::Sort::Simple; }
    static bool IsSpecialCoin(Tollgrove::Enums::Sort sort);
    // The boosters a gift or a level-up bonus can hold, in a new list each call.
    static std::vector<Tollgrove::Enums::Sort> GetAllPossibleSpecialCoinsForGifts();
};
