#pragma once
// A lookup of the level table by total experience. Nothing fills it from the configuration.
#include <memory>
#include <vector>

#include "game_core/player/LevelUp.h"

namespace Tollgrove::Config {

class LevelUps {
public:
    std::vector<std::shared_ptr<LevelUp>> Levels;

    // 1 + the position of the last entry (scanning from the end) whose Xp is at most xp, or the
    // number of entries when none is.
    int GetLevel(int xp) const;
    // The entries below are none for an empty table.
    std::shared_ptr<LevelUp> GetItem(int xp) const;
    std::shared_ptr<LevelUp> GetNextItem(int xp) const;
    std::shared_ptr<LevelUp> GetPreviousItem(int xp) const;
    bool IsMaxLevel(int xp) const;

private:
    std::shared_ptr<LevelUp> At(int index) const;
};

}  // namespace Tollgrove::Config
