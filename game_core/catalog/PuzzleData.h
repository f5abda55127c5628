#pragma once
// One puzzle: its key in the saved record, what completing it pays, and its picture's bundle.
#include <string>

#include "framework/content/AssetBundleObject.h"
#include "popups/rewards/Reward.h"

namespace Tollgrove::Config {

class PuzzleData {
public:
    std::string Name;
    Popups::Reward Reward;
    AssetBundleObject Prefab;

    template <class V>
    void Members(V& v) {
        v("Name", Name);
        v("Reward", Reward);
        v("Prefab", Prefab);
    }
};

}  // namespace Tollgrove::Config
