#pragma once
// An ad finished loading, or failed to.
#include <optional>
#include <string>

class AdLoadedEventArgs {
public:
    // The interstitial placement that failed to load; none for successful loads and the rewarded video.
    std::optional<std::string> Placement;
};
