#pragma once
// The support mail's diagnostic texts: identifiers, the player's saved record and, in the full
// text, the state of every content bundle. Each bundle section reports its own failure and the
// text goes on.
#include <sstream>
#include <string>

class AssetBundleObject;
class DownloadManager;

class UserStatisticProvider {
public:
    explicit UserStatisticProvider(DownloadManager* downloadManager);

    std::string GetStatistic();
    // Without the record's gift tables.
    std::string GetSmallStatistic();

    // Over the running download manager (which may be absent).
    static std::string GetUserStatistic();
    static std::string GetSmallUserStatistic();

private:
    void AddIds();
    void AddPlayerStatistic(bool withGifts);
    void AddCreationTime();
    void AddAssetBundlesStatistic();
    void AddLoadingBundles();
    void AddGameBundles();
    void AddLobbyBundles();
    void AddStandardPrizes();
    void AddPuzzles();
    void GetOffersBundles();
    void AddAssetBundle(const AssetBundleObject* bundle);
    void AddAssetBundle(const std::string& url, const char* format);
    template <class Fn>
    void Section(const char* failure, Fn&& fn);

    DownloadManager* downloadManager;
    std::ostringstream builder;
};
