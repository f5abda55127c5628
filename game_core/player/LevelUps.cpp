/*
 * Looks up entries of a level table by scanning from its end for the last one whose Xp the given
 * experience reaches. The lookups turn that position into an index, and At clamps it, so an index
 * past either end gives the first or last entry.
 */
#include "game_core/player/LevelUps.h"

#include <algorithm>

namespace Tollgrove::Config {

namespace {

int lastQualifying(const std::vector<std::shared_ptr<LevelUp>>& levels, int xp) {
    // Null entries are skipped.
    for (int i = static_cast<int>(levels.size()) - 1; i >= 0; --i)
        if (levels[static_cast<size_t>(i)] && levels[static_cast<size_t>(i)]->Xp <= xp) return i;
    return -1;
}

}  // namespace

std::shared_ptr<LevelUp> LevelUps::At(int index) const {
    if (Levels.empty()) return nullptr;
    return Levels[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(Levels.size()) - 1))];
}

// With Xp values 0, 10 and 30, an xp of 15 stops the scan at index 1 and gives level 2;
// GetNextItem then takes index 2 and GetPreviousItem index 0.
int LevelUps::GetLevel(int xp) const {
    int i = lastQualifying(Levels, xp);
    return i < 0 ? static_cast<int>(Levels.size()) : i + 1;
}

std::shared_ptr<LevelUp> LevelUps::GetItem(int xp) const {
    int i = lastQualifying(Levels, xp);
    return i < 0 ? At(static_cast<int>(Levels.size()) - 1) : At(i);
}

std::shared_ptr<LevelUp> LevelUps::GetNextItem(int xp) const {
    int position = GetLevel(xp);
    return At(position >= static_cast<int>(Levels.size()) ? static_cast<int>(Levels.size()) - 1 : position);
}

std::shared_ptr<LevelUp> LevelUps::GetPreviousItem(int xp) const { return At(std::max(GetLevel(xp) - 2, 0)); }

bool LevelUps::IsMaxLevel(int xp) const { return !Levels.empty() && Levels.back() && xp >= Levels.back()->Xp; }

}  // namespace Tollgrove::Config
