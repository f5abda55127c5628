/*
 * Builds a plain-text report on the user: ids, the player's record as JSON and, in the full form,
 * the cache state of the game's asset bundles. The static functions create a temporary provider
 * around the DownloadManager instance and return its text. The parts append to one shared builder
 * in a fixed order, so the order of calls is the order of the text. Bundle parts run inside
 * Section, which turns an exception into a line of the report, so one broken part does not cost
 * the rest.
 */
#include "services/analytics/UserStatisticProvider.h"

#include <cstdio>

#include "framework/persistence/JsonRecord.h"
#include "framework/StringFormat.h"
#include "framework/content/DownloadManager.h"
#include "game_core/flow/GameContext.h"
#include "game_core/flow/GameFlow.h"
#include "game_core/flow/GameSettings.h"
#include "game_core/player/Player.h"
#include "offers/OffersManager.h"
#include "platform/sdk/DeviceServices.h"
#include "services/OneSignalManager.h"

UserStatisticProvider::UserStatisticProvider(DownloadManager* downloadManager) : downloadManager(downloadManager) {}

std::string UserStatisticProvider::GetUserStatistic() {
    return UserStatisticProvider(DownloadManager::Instance()).GetStatistic();
}

std::string UserStatisticProvider::GetSmallUserStatistic() {
    return UserStatisticProvider(DownloadManager::Instance()).GetSmallStatistic();
}

// The builder is never emptied, so a second call on the same object would return the first report
// with another appended. The static functions avoid this with a new object per report.
std::string UserStatisticProvider::GetStatistic() {
    builder << "UserInfo: ";
    AddIds();
    AddPlayerStatistic(true);
    AddAssetBundlesStatistic();
    return builder.str();
}

// Leaves out the gifts and the asset bundles.
std::string UserStatisticProvider::GetSmallStatistic() {
    builder << "UserInfo: ";
    AddIds();
    AddPlayerStatistic(false);
    return builder.str();
}

void UserStatisticProvider::AddIds() {
    // A missing id leaves the label with nothing after it.
    builder << "UserId: " << OneSignalManager::UserId().value_or("") << "\n";
    builder << "DeviceUniqueIdentifier: " << engine::DeviceServices::UniqueIdentifier() << "\n";
}

void UserStatisticProvider::AddPlayerStatistic(bool withGifts) {
    Player* player = Player::Instance();
    // The same text stands for a missing player and for a player without a record. Returning here
    // also protects the dereferences below and in AddCreationTime.
    if (!player || !player->Info) {
        builder << "player == null";
        return;
    }
    AddCreationTime();
    engine::Json record = JsonRecords::ToJson(*player->Info, JsonRecords::StoredSettings());
    if (!withGifts) record.erase("Gifts");
    // The arguments ask for one line without indentation, keep non-ASCII characters as they are,
    // and replace invalid UTF-8 instead of throwing, so a damaged name cannot stop the report.
    builder << ", GameInfo:" << record.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
}

void UserStatisticProvider::AddCreationTime() {
    // Has its own catch so that an unreadable launch date still lets the record follow.
    try {
        const auto& statistic = Player::Instance()->Statistic();
        auto launch = statistic.GetLaunchDayTime();
        char date[16];
        // Day, month and year are padded with zeros: 5 March 2024 gives 05.03.2024, ten characters
        // and the terminator in a buffer of 16.
        std::snprintf(date, sizeof date, "%02d.%02d.%04d", launch.Day(), launch.Month(), launch.Year());
        builder << "Player created: " << StringFormat::Format("{0}({1} days ago)", std::string(date), statistic.GetDays());
    } catch (const std::exception& e) {
        builder << StringFormat::Format("Failed to write creation time {0} {1}", std::string(e.what()), std::string())
                << "\n";
    }
}

// Runs one part of the report and catches what it throws. Text written before the exception stays,
// with the failure line after it. In the failure format {0} receives the message and {1} is always
// empty.
template <class Fn>
void UserStatisticProvider::Section(const char* failure, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        builder << StringFormat::Format(failure, std::string(e.what()), std::string()) << "\n";
    }
}

void UserStatisticProvider::AddAssetBundle(const std::string& url, const char* format) {
    // Without a download manager there is no cache state to ask for, so the bundle is skipped
    // silently; the section headings still appear.
    if (!downloadManager) return;
    builder << StringFormat::Format(format, std::string(downloadManager->IsFileCachedOrLocal(url) ? "True" : "False"),
                                    url, downloadManager->GetAssetBundleStatistic(url))
            << "\n";
}

void UserStatisticProvider::AddAssetBundle(const AssetBundleObject* bundle) {
    // A missing bundle ends the whole section, since the exception goes up to Section: the entries
    // after it are not listed. This check comes before the one for the download manager.
    if (!bundle) throw std::runtime_error("bundle object is missing");
    AddAssetBundle(bundle->AssetBundleUrl, "IsAssetBundlesCached: {0} url: {1} statistic: {2}");
}

void UserStatisticProvider::AddAssetBundlesStatistic() {
    AddLoadingBundles();
    AddGameBundles();
    AddLobbyBundles();
    AddStandardPrizes();
    AddPuzzles();
    GetOffersBundles();
}

void UserStatisticProvider::AddLoadingBundles() {
    // Returns ahead of the heading, so without a manager this part leaves no trace in the report.
    if (!downloadManager) return;
    Section("Failed to get LoadingBundles {0} {1}", [&] {
        builder << "Last Preload Error: \n" << downloadManager->LastPreloadError() << "\nLoadingBundles Bundles: \n";
        for (const auto& url : downloadManager->LoadingBundles()) builder << url << "\n";
    });
}

void UserStatisticProvider::AddGameBundles() {
    Section("Failed to get Game Bundles {0} {1}", [&] {
        builder << "Game Bundles: \n";
        const auto& flow = GameContext::GameFlow();
        if (!flow) throw std::runtime_error("no game flow");
        for (const auto& game : flow->Games()) {
            // If the third room is missing, the first two stay in the report and the failure line
            // follows; later rooms are not reached.
            if (!game) throw std::runtime_error("room is missing");
            AddAssetBundle(game->Scene.get());
            AddAssetBundle(game->Portal.get());
            // Scene and portal are already written at this point, and the message names the room
            // whose prizes are absent.
            if (!game->Prizes) throw std::runtime_error("prize data of " + game->Name + " is missing");
            AddAssetBundle(game->Prizes->Icons.get());
            for (const auto& item : game->Prizes->Items) AddAssetBundle(&item);
        }
    });
}

void UserStatisticProvider::AddLobbyBundles() {
    Section("Failed to get Lobby Bundles {0} {1}", [&] {
        builder << "Lobby Bundles: \n";
        const auto& flow = GameContext::GameFlow();
        if (!flow) throw std::runtime_error("no game flow");
        for (const auto& lobby : flow->Lobbies()) {
            if (!lobby) throw std::runtime_error("lobby is missing");
            AddAssetBundle(lobby->Scene.get());
        }
    });
}

void UserStatisticProvider::AddStandardPrizes() {
    Section("Failed to get Standard Prizes {0} {1}", [&] {
        builder << "Standard Prizes: \n";
        const auto& settings = GameContext::GameSettings();
        // Settings without standard prizes fail this section alone; AddPuzzles needs just the
        // settings and can still succeed.
        if (!settings || !settings->StandardPrizes) throw std::runtime_error("no standard prizes");
        AddAssetBundle(settings->StandardPrizes->Icons.get());
        for (const auto& item : settings->StandardPrizes->Items) AddAssetBundle(&item);
    });
}

void UserStatisticProvider::AddPuzzles() {
    Section("Failed to get Puzzles {0} {1}", [&] {
        builder << "Puzzles: \n";
        const auto& settings = GameContext::GameSettings();
        if (!settings) throw std::runtime_error("no game settings");
        for (const auto& puzzle : settings->Puzzles) AddAssetBundle(&puzzle.Prefab);
    });
}

void UserStatisticProvider::GetOffersBundles() {
    Section("Failed to get Offers Bundles {0} {1}", [&] {
        builder << "OffersBundles: \n";
        auto* offers = OffersManager::Instance();
        if (!offers) throw std::runtime_error("no offers manager");
        for (const auto& bundle : offers->AssetBundles)
            if (bundle) AddAssetBundle(bundle->Url, "IsAssetBundlesCached: {0}  url: {1} statistic: {2}");
    });
}
