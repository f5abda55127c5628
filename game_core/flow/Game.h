#pragma once
// A room: its scene, its portal in the lobby, its prize catalogue and its unlock level.
#include <memory>
#include <string>
#include <vector>

#include "framework/content/AssetBundleObject.h"
#include "game_core/catalog/PrizesData.h"
#include "game_core/flow/Room.h"
#include "game_core/flow/Scene.h"

class Game {
public:
    std::string Name;
    std::shared_ptr<AssetBundleObject> Portal;
    std::shared_ptr<PrizesData> Prizes;
    Tollgrove::Config::Room RoomConfig;
    std::shared_ptr<::Scene> Scene;

    int Level() const { return RoomConfig.Level; }

    // The scene's bundle URL, or nothing for a room without a scene.
    std::vector<std::string> GetRequiredAssetBundles() const;
    // Distinct URLs of the prize pictures, the portal and the prize icons, in that order.
    std::vector<std::string> GetAdditionalAssetBundles() const;

    template <class V>
    void Members(V& v) {
        v("Name", Name);
        v("Scene", Scene);
        v("Portal", Portal);
        v("Prizes", Prizes);
        v("RoomConfig", RoomConfig);
    }
};
