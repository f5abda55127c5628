#pragma once
// The game's side of the content library: which bundles exist and which of them the cache must
// keep, registered with the download manager, and the preload policy that fetches first what the
// player needs soon: the standard prizes and the puzzles, the room being played (or the highest
// unlocked one), the offers, the lobby, then the next room to unlock. A screen may put a short
// list in front of everything.
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/content/AssetBundleData.h"
#include "framework/content/IPreloadBundlesProvider.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

class AssetBundleObject;
class DownloadManager;
class Game;
class GameFlow;
class OffersManager;
class Player;
class ScenesManager;
namespace Tollgrove::Config {
class GameSettings;
}

class PreloadBundlesProvider : public IPreloadBundlesProvider {
public:
    using GameSettings = Tollgrove::Config::GameSettings;

    PreloadBundlesProvider(DownloadManager* manager, OffersManager* offersManager, ScenesManager* scenesManager,
                           std::shared_ptr<const GameSettings> config, std::shared_ptr<GameFlow> gameFlow, Player* player);

    // Rebuilds the registry and the queue with new configuration, or with the one kept.
    void UpdateBundles(std::shared_ptr<const GameSettings> settings, std::shared_ptr<GameFlow> flow);
    void UpdateBundles();

    std::optional<std::string> GetAssetBundleToPreload() override;
    const std::optional<std::vector<std::string>>& FirstPriorityPreloadList() const override { return firstPriorityPreloadList_; }
    void SetFirstPriorityPreloadList(std::optional<std::vector<std::string>> list) override { firstPriorityPreloadList_ = std::move(list); }

    // What the policy holds now (tests and the debug tools).
    std::vector<std::string> Queue() const { return {bundlesToPreload_.begin(), bundlesToPreload_.end()}; }
    const std::vector<std::shared_ptr<Game>>& CurrentGames() const { return currentGames_; }
    const std::shared_ptr<Game>& CurrentGame() const { return currentGame_; }

private:
    using Registry = std::map<std::string, std::shared_ptr<AssetBundleData>>;

    void UpdateCurrentGames(int level);
    void UpdatePreloadList();
    void EnqueueRoom(const std::shared_ptr<Game>& game);
    void Enqueue(const std::string& url);
    // One record per file name: a repeat keeps the first record and ORs the required flags; with
    // `replace` the new record takes the place (its flag still ORed in).
    static void Add(Registry& registry, std::shared_ptr<AssetBundleData> data, bool replace = false);
    static void Add(Registry& registry, const AssetBundleObject* object, bool required, bool replace = false);
    int PlayerLevel() const;

    std::deque<std::string> bundlesToPreload_;
    std::vector<std::shared_ptr<Game>> currentGames_;
    std::shared_ptr<GameFlow> gameFlow_;
    engine::Ref<DownloadManager> manager_;
    engine::Ref<OffersManager> offersManager_;
    engine::Ref<ScenesManager> scenesManager_;
    engine::Ref<Player> player_;
    std::shared_ptr<const GameSettings> config_;
    std::shared_ptr<Game> currentGame_;
    std::optional<std::vector<std::string>> firstPriorityPreloadList_;
    engine::SubscriptionSet subscriptions_;
};
