#pragma once
// A room's unlock level; the game flow gives room i the entry i (or the last one).

namespace Tollgrove::Config {

class Room {
public:
    int Level = 0;

    template <class V>
    void Members(V& v) {
        v("Level", Level);
    }
};

}  // namespace Tollgrove::Config
