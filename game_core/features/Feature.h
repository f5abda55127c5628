#pragma once
// One upgradeable feature: its texts, the level it unlocks at and its state per level.
#include <string>
#include <vector>

#include "game_core/features/FeatureState.h"
#include "game_core/features/FeatureType.h"

class Feature {
public:
    FeatureType Type = FeatureType::Walls;
    std::string Atlas;  // empty: not listed in the upgrades tab
    std::string Title;
    std::string Description;     // {0} = the current Value
    std::string UpgradeMessage;  // {0} = the current Value, {1} = the next level's
    std::string UpgradeMax;      // {0} = the absolute Value of the last state
    std::string WasUnlocked;
    int MinLevel = 0;
    FeatureState Default;                // level 1
    std::vector<FeatureState> Upgrades;  // levels 2, 3, ...

    template <class V>
    void Members(V& v) {
        v("Type", Type);
        v("Atlas", Atlas);
        v("Title", Title);
        v("Description", Description);
        v("UpgradeMessage", UpgradeMessage);
        v("UpgradeMax", UpgradeMax);
        v("WasUnlocked", WasUnlocked);
        v("MinLevel", MinLevel);
        v("Default", Default);
        v("Upgrades", Upgrades);
    }
};
