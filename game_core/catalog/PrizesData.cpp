/*
 * Derives two text lists from Items, each on its first read, and returns references to the kept
 * copies.
 */
#include "game_core/catalog/PrizesData.h"

namespace {

template <class F>
std::vector<std::string> collect(const std::vector<AssetBundleObject>& items, F field) {
    std::vector<std::string> out;
    for (const auto& item : items) out.push_back(field(item));
    return out;
}

}  // namespace

// Items must be complete before the first read: a list once built is not refreshed when Items
// changes.
const std::vector<std::string>& PrizesData::Names() const {
    if (!names_) names_ = collect(Items, [](const AssetBundleObject& o) { return o.Name; });
    return *names_;
}

const std::vector<std::string>& PrizesData::ItemBundles() const {
    if (!itemBundles_) itemBundles_ = collect(Items, [](const AssetBundleObject& o) { return o.AssetBundleUrl; });
    return *itemBundles_;
}
