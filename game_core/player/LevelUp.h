#pragma once
// One level of the level table: entry i belongs to level i + 1, holds the experience needed
// within level i to reach it and what reaching it pays.
#include <memory>

#include "game_core/economy/RewardSecretBox.h"
#include "game_core/catalog/Sort.h"

namespace Tollgrove::Config {

class LevelUp {
public:
    int Xp = 0;
    int Coin = 0;
    int Gold = 0;
    int Boost = 0;
    Enums::Sort Bonus = Enums::Sort::Blue;
    std::shared_ptr<RewardSecretBox> SecretBox;

    virtual ~LevelUp() = default;
    // A new entry with the same members; the secret box is shared, not copied.
    virtual std::shared_ptr<LevelUp> Clone() const { return std::make_shared<LevelUp>(*this); }

    template <class V>
    void Members(V& v) {
        v("Xp", Xp);
        v("Coin", Coin);
        v("Gold", Gold);
        v("Boost", Boost);
        v("Bonus", Bonus);
        v("SecretBox", SecretBox);
    }
};

}  // namespace Tollgrove::Config
