/*
 * Collects the bundle URLs a room needs, skipping absent parts.
 */
#include "game_core/flow/Game.h"

#include <algorithm>

namespace {

// A linear search instead of a set keeps the order of first appearance: a, b, a gives a, b.
void tryAddItem(std::vector<std::string>& list, const std::string& url) {
    if (std::find(list.begin(), list.end(), url) == list.end()) list.push_back(url);
}

}  // namespace

std::vector<std::string> Game::GetRequiredAssetBundles() const {
    if (!Scene) return {};
    return {Scene->AssetBundleUrl};
}

std::vector<std::string> Game::GetAdditionalAssetBundles() const {
    std::vector<std::string> list;
    if (Prizes)
        for (const auto& item : Prizes->Items) tryAddItem(list, item.AssetBundleUrl);
    // The portal's URL is left out if a prize already brought it.
    if (Portal) tryAddItem(list, Portal->AssetBundleUrl);
    if (Prizes && Prizes->Icons) tryAddItem(list, Prizes->Icons->AssetBundleUrl);
    return list;
}
