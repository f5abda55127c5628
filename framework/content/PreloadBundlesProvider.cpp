/*
 * Gathers the bundles of offers, rooms, lobbies, puzzles and standard prizes into one registry for
 * the download manager, and keeps a separate queue that says what to preload next. UpdateBundles
 * picks the current rooms from the player's level, registers the records, then rebuilds the queue.
 * A level change or initialized offers repeat all of that, while entering another room only
 * reorders the queue. GetAssetBundleToPreload then answers from the priority list first and the
 * queue second, asking the manager what is still needed.
 */
#include "framework/content/PreloadBundlesProvider.h"

#include <algorithm>

#include "framework/log/Logger.h"
#include "framework/log/LoggerGroups.h"
#include "framework/startup/ScenesManager.h"
#include "framework/content/AssetBundleObject.h"
#include "framework/content/DownloadManager.h"
#include "game_core/flow/GameFlow.h"
#include "game_core/flow/GameSettings.h"
#include "game_core/player/Player.h"
#include "offers/OffersManager.h"

PreloadBundlesProvider::PreloadBundlesProvider(DownloadManager* manager, OffersManager* offersManager, ScenesManager* scenesManager,
                                               std::shared_ptr<const GameSettings> config, std::shared_ptr<GameFlow> gameFlow, Player* player)
    : gameFlow_(std::move(gameFlow)),
      manager_(manager),
      offersManager_(offersManager),
      scenesManager_(scenesManager),
      player_(player),
      config_(std::move(config)) {
    // This settles the current rooms only; the registry and the queue stay empty until
    // UpdateBundles runs.
    UpdateCurrentGames(PlayerLevel());
    if (player)
        subscriptions_ += player->EntitiesChanged.Subscribe([this](const std::vector<Player::PlayerField>& fields) {
            // Of the player's fields only the level decides which rooms are current, so other
            // changes don't cost a rebuild.
            if (std::find(fields.begin(), fields.end(), Player::PlayerField::Level) == fields.end()) return;
            UpdateCurrentGames(PlayerLevel());
            UpdateBundles();
        });
    subscriptions_ += OffersManager::Initialized.Subscribe([this] { UpdateBundles(); });
    if (scenesManager)
        subscriptions_ += scenesManager->LevelLoaded.Subscribe([this] {
            if (!scenesManager_ || !scenesManager_->IsGame()) return;
            // Reloading the room the queue was built around leaves the queue as it is.
            if (scenesManager_->GetCurrentGame() != currentGame_) UpdatePreloadList();
        });
}

// Without a player or its info the level counts as 0, which normally leads to the first room.
int PreloadBundlesProvider::PlayerLevel() const { return player_ && player_->Info ? player_->Level() : 0; }

// Takes the room just before the first one above the player's level, plus the room after it; this
// relies on rooms sorted by rising level. With rooms at 1, 5 and 10, level 7 stops at the third
// and yields the rooms at 5 and 10. Level 20 finds none above it and yields the last room alone,
// and level 0 yields the first two.
void PreloadBundlesProvider::UpdateCurrentGames(int level) {
    currentGames_.clear();
    if (!gameFlow_ || gameFlow_->Games().empty()) return;  // a flow without rooms has no current room
    const auto& games = gameFlow_->Games();
    size_t position = games.size() - 1;
    for (size_t p = 0; p < games.size(); ++p)
        if (games[p] && games[p]->Level() > level) {
            position = p == 0 ? 0 : p - 1;
            break;
        }
    currentGames_.push_back(games[position]);
    if (position + 1 < games.size()) currentGames_.push_back(games[position + 1]);
}

// The key is the file name, not the URL, so two addresses ending in the same file share one
// record.
void PreloadBundlesProvider::Add(Registry& registry, std::shared_ptr<AssetBundleData> data, bool replace) {
    if (!data || data->Url.empty()) return;
    const std::string file = data->FileName();
    if (file.empty()) {
        Logger::LogError("Bad bundle url " + data->Url + ": it names no file; the bundle is left out", LoggerGroups::ASSET_BUNDLES);
        return;
    }
    auto it = registry.find(file);
    if (it == registry.end()) {
        registry.emplace(file, std::move(data));
    } else if (replace) {
        // The old record's flag must be read before the new record takes its place, or a
        // requirement set earlier would be lost.
        data->Required = data->Required || it->second->Required;
        it->second = std::move(data);
    } else {
        it->second->Required = it->second->Required || data->Required;
    }
}

void PreloadBundlesProvider::Add(Registry& registry, const AssetBundleObject* object, bool required, bool replace) {
    if (!object || object->AssetBundleUrl.empty()) return;
    Add(registry, std::make_shared<AssetBundleData>(object->AssetBundleUrl, object->Crc, required), replace);
}

void PreloadBundlesProvider::UpdateBundles() { UpdateBundles(config_, gameFlow_); }

// Sources are added in an order that matters, because the first record of a file normally stays:
// an offer's record wins over a room's. The current rooms must be known before the loop, as they
// decide the required flags.
void PreloadBundlesProvider::UpdateBundles(std::shared_ptr<const GameSettings> settings, std::shared_ptr<GameFlow> flow) {
    config_ = std::move(settings);
    gameFlow_ = std::move(flow);
    Registry registry;
    UpdateCurrentGames(PlayerLevel());

    if (offersManager_)
        for (const auto& data : offersManager_->AssetBundles) Add(registry, data);
    if (gameFlow_) {
        for (const auto& game : gameFlow_->Games()) {
            if (!game) continue;
            // Rooms that are not current are still registered, so their bundles can be loaded, but
            // their scene and prizes are not marked required. Portals are required for every room.
            const bool current = std::find(currentGames_.begin(), currentGames_.end(), game) != currentGames_.end();
            Add(registry, game->Portal.get(), true);
            Add(registry, game->Scene.get(), current);
            if (game->Prizes) {
                Add(registry, game->Prizes->Icons.get(), current);
                for (const auto& item : game->Prizes->Items) Add(registry, &item, current);
            }
        }
        for (const auto& lobby : gameFlow_->Lobbies())
            if (lobby) Add(registry, lobby->Scene.get(), true);
    }
    if (config_) {
        // Puzzle records replace earlier ones for the same file, so the URL and CRC from the
        // settings win.
        for (const auto& puzzle : config_->Puzzles) Add(registry, &puzzle.Prefab, true, true);
        if (config_->StandardPrizes) {
            Add(registry, config_->StandardPrizes->Icons.get(), true);
            for (const auto& item : config_->StandardPrizes->Items) Add(registry, &item, true);
        }
    }
    if (manager_) manager_->RegisterAllAssetBundles(registry);
    UpdatePreloadList();
}

// Repeats are let in; once the bundle is on the device, a second entry is dropped when it reaches
// the front.
void PreloadBundlesProvider::Enqueue(const std::string& url) {
    if (!url.empty()) bundlesToPreload_.push_back(url);
}

void PreloadBundlesProvider::EnqueueRoom(const std::shared_ptr<Game>& game) {
    if (!game) return;
    if (game->Scene) Enqueue(game->Scene->AssetBundleUrl);
    for (const auto& url : game->GetAdditionalAssetBundles()) Enqueue(url);
}

// Rebuilds the queue from nothing, and the order of the calls below is the order of preloading.
void PreloadBundlesProvider::UpdatePreloadList() {
    bundlesToPreload_.clear();
    const auto* standard = config_ ? config_->StandardPrizes.get() : nullptr;
    if (standard && standard->Icons) Enqueue(standard->Icons->AssetBundleUrl);
    if (config_)
        for (const auto& puzzle : config_->Puzzles) Enqueue(puzzle.Prefab.AssetBundleUrl);

    std::shared_ptr<Game> played;
    if (scenesManager_ && scenesManager_->IsGame()) played = scenesManager_->GetCurrentGame();
    // The room being played comes first, then the highest unlocked one, and null if there is
    // neither.
    currentGame_ = played ? played : currentGames_.empty() ? nullptr : currentGames_.front();
    EnqueueRoom(currentGame_);

    if (standard)
        for (const auto& url : standard->ItemBundles()) Enqueue(url);
    if (offersManager_)
        for (const auto& data : offersManager_->AssetBundles)
            if (data) Enqueue(data->Url);
    if (gameFlow_)
        for (const auto& lobby : gameFlow_->Lobbies())
            if (lobby && lobby->Scene) Enqueue(lobby->Scene->AssetBundleUrl);
    // Usually this adds just the next room. If the player is in a lower room, neither current room
    // has been queued yet, and both go in here.
    for (const auto& game : currentGames_)
        if (game != currentGame_) EnqueueRoom(game);
}

// Returns a URL without taking it out of the list or the queue, so a failed preload is offered
// again later. The priority list is scanned from its start on each call, and entries that are held
// back or no longer needed are passed over.
std::optional<std::string> PreloadBundlesProvider::GetAssetBundleToPreload() {
    if (!manager_) return std::nullopt;
    if (firstPriorityPreloadList_)
        for (const auto& url : *firstPriorityPreloadList_)
            if (!url.empty() && manager_->IsNeedToPreloadAssetBundle(url) && !manager_->IsPreloadBackingOff(url)) return url;
    // A bundle leaves the queue once it is cached, loaded or shipped. One that is held back after
    // failures goes behind the others, so it can't keep them waiting.
    size_t heldInARow = 0;
    // The count of held entries ends the loop once the queue holds nothing else. With A and B both
    // held, each moves to the back once, the count reaches 2, and the answer is none. With A held,
    // B cached and C needed, A moves back, B is dropped and C is returned.
    while (!bundlesToPreload_.empty() && heldInARow < bundlesToPreload_.size()) {
        const std::string head = bundlesToPreload_.front();
        if (!manager_->IsNeedToPreloadAssetBundle(head)) {
            bundlesToPreload_.pop_front();
            continue;
        }
        if (manager_->IsPreloadBackingOff(head)) {
            bundlesToPreload_.pop_front();
            bundlesToPreload_.push_back(head);
            ++heldInARow;
            continue;
        }
        return head;
    }
    return std::nullopt;
}
