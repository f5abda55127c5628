#pragma once
// The chain step a scene switch puts before the scene load: it works out which bundles a room or
// a scene needs now and makes them loaded one after the other. A room waits for its scene bundle
// (downloading it when needed) and loads whatever else of its content is already on the device.
// Keep the step while you listen to FailedToLoad.
#include <memory>
#include <string>
#include <vector>

#include "framework/actions/ExecutingAction.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

class DownloadManager;
class Game;
class Scene;

class LoadAssetBundlesAction : public ExecutingAction {
public:
    // Entering a room; additionalBundles are the standard prize items.
    LoadAssetBundlesAction(std::shared_ptr<const Game> game, std::vector<std::string> additionalBundles, DownloadManager* downloadManager);
    // Loading a scene that is not a room.
    LoadAssetBundlesAction(std::shared_ptr<const Scene> scene, DownloadManager* downloadManager);

    void Execute() override;
    // A bundle failed: the chain stopped there.
    engine::Event<> FailedToLoad;

    // The bundles the last Execute waited for, in order.
    const std::vector<std::string>& NeededBundles() const { return needed_; }

private:
    std::vector<std::string> PossibleBundles() const;
    void Fail();

    std::shared_ptr<const Scene> scene_;
    std::shared_ptr<const Game> game_;
    std::vector<std::string> additionalBundles_;
    engine::Ref<DownloadManager> downloadManager_;
    ExecutingActionPtr chain_;
    std::vector<std::string> needed_;
    engine::SubscriptionSet failures_;
};
