#pragma once
// A prize catalogue: one bundle per prize category (its Name is the category) and the bundle of
// the categories' icons.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/content/AssetBundleObject.h"

class PrizesData {
public:
    std::shared_ptr<AssetBundleObject> Icons;
    std::vector<AssetBundleObject> Items;  // a null in the JSON reads as none

    // The Names and the bundle URLs of Items, in order; built on first read and kept.
    const std::vector<std::string>& Names() const;
    const std::vector<std::string>& ItemBundles() const;

    template <class V>
    void Members(V& v) {
        v("Icons", Icons);
        v("Items", Items);
    }

private:
    mutable std::optional<std::vector<std::string>> names_;
    mutable std::optional<std::vector<std::string>> itemBundles_;
};
