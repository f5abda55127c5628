#pragma once
#include <string>

#include "game_core/features/FeatureType.h"

class FeatureTypeExtensions {
public:
    // The member's name ("RegenLimit"); a value outside the enumeration throws std::out_of_range.
    static const std::string& AsString(FeatureType type);
};
