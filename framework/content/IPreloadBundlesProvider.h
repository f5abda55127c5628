#pragma once
// The preload policy: which bundle the background preload fetches next.
#include <optional>
#include <string>
#include <vector>

class IPreloadBundlesProvider {
public:
    virtual ~IPreloadBundlesProvider() = default;
    // Bundle URLs to fetch before anything else, or none.
    virtual const std::optional<std::vector<std::string>>& FirstPriorityPreloadList() const = 0;
    virtual void SetFirstPriorityPreloadList(std::optional<std::vector<std::string>> list) = 0;
    // The next URL to preload, or none for now.
    virtual std::optional<std::string> GetAssetBundleToPreload() = 0;
};
