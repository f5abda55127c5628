#pragma once
// The build's fixed settings, read from the resource "Configuration/Configuration" (a JSON file
// in the package's content). The repository ships no service keys: they are empty unless a build
// fills them in, and no key is ever written to a log.
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Configuration {
public:
    static constexpr const char* ASSET_NAME = "Configuration/Configuration";

    // The game's display name in dialogs, the rate prompt and the support mail.
    std::string applicationNameForDialogs;
    // Keys and ids of the outside services (install attribution, ads, push). An empty ads id
    // means no ads.
    std::string appsFlyerDevKey;
    std::string adMobId;
    std::string oneSignalId;
    std::string applicationVersion = "1.0";
    // Base addresses of the configuration servers, each ending with "/". Empty: no server.
    std::string configServer;
    std::string debugConfigServer;
    // The package id; per-package tag keys are made from it.
    std::string bundleIdentifier;
    // Resource path of the game-flow XML.
    std::string gameFlow;
    // File names of the content bundles shipped in the package.
    std::vector<std::string> localAssetBundles;
    // Version number of the built-in tag configuration.
    int configVersion = 0;

    // Loaded on first read and kept; none when the resource is missing or broken (logged), and
    // the next read tries again.
    static const Configuration* Instance();

    // The text of the game-flow asset, or none.
    std::optional<std::string> GameFlowText() const;

    template <class V>
    void Members(V& v) {
        v("applicationNameForDialogs", applicationNameForDialogs);
        v("appsFlyerDevKey", appsFlyerDevKey);
        v("adMobId", adMobId);
        v("oneSignalId", oneSignalId);
        v("applicationVersion", applicationVersion);
        v("configServer", configServer);
        v("debugConfigServer", debugConfigServer);
        v("bundleIdentifier", bundleIdentifier);
        v("gameFlow", gameFlow);
        v("localAssetBundles", localAssetBundles);
        v("configVersion", configVersion);
    }

private:
    inline static std::shared_ptr<const Configuration> instance_;
};
