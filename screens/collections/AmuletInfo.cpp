/*
 * Keeps the amulets in one static list built on first use; the three accessors depend on its
 * order: power, light, wisdom.
 */
#include "screens/collections/AmuletInfo.h"

const std::vector<AmuletInfo>& AmuletInfo::All() {
    static const std::vector<AmuletInfo> all{
        {"Amulet-1", "Amulet of Power"}, {"Amulet-2", "Amulet of Light"}, {"Amulet-3", "Amulet of Wisdom"}};
    return all;
}

const AmuletInfo& AmuletInfo::AmuletOfPower() { return All()[0]; }
const AmuletInfo& AmuletInfo::AmuletOfLight() { return All()[1]; }
const AmuletInfo& AmuletInfo::AmuletOfWisdom() { return All()[2]; }
