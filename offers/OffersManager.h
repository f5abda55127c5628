#pragma once
// The offers manager as the rest of the game sees it so far: the bundles of its offer views and
// the notice that its set-up has ended. The offers themselves are not built yet, so it names no
// bundles.
#include <memory>
#include <vector>

#include "framework/BaseSingleton.h"
#include "framework/content/AssetBundleData.h"
#include "platform/engine/Event.h"

class OffersManager : public BaseGenericSingleton<OffersManager> {
public:
    // One required record per bundle URL the offer views name (empty URLs left out); made at
    // set-up and again whenever a newer configuration is taken.
    std::vector<std::shared_ptr<AssetBundleData>> AssetBundles;

    // Raised once when the set-up has ended, after AssetBundles is set.
    inline static engine::Event<> Initialized;
};
