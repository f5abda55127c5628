#include "game_core/features/FeatureTypeExtensions.h"

#include <vector>

const std::string& FeatureTypeExtensions::AsString(FeatureType type) {
    // Built once, so callers may keep the reference.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (FeatureType t : EnumText::Values<FeatureType>()) all.emplace_back(EnumText::Of(t));
        return all;
    }();
    EnumText::Of(type);  // range check
    return names[static_cast<std::size_t>(type)];
}
