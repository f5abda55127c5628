#pragma once
// One ad placement of one ad provider (the network's ad unit id) and the ad kinds wanted on it.
#include <functional>
#include <string>
#include <vector>

namespace Offers {

class PlacementData {
public:
    std::string Name;
    std::string Tag;
    std::vector<std::string> AdTypes;

    // Placements are the same when their names are.
    bool operator==(const PlacementData& other) const { return Name == other.Name; }
    size_t Hash() const { return Name.empty() ? 0 : std::hash<std::string>{}(Name); }
};

}  // namespace Offers
