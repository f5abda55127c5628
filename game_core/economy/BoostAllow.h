#pragma once
// A booster for sale for gold bars from a player level on.
#include "game_core/catalog/Present.h"

namespace Tollgrove::Store {

class BoostAllow {
public:
    Present Boost;
    int Level = 0;
    int Gold = 0;

    template <class V>
    void Members(V& v) {
        v("Boost", Boost);
        v("Level", Level);
        v("Gold", Gold);
    }
};

}  // namespace Tollgrove::Store
