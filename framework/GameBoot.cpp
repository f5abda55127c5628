#include "framework/GameBoot.h"

#include <vector>

#include "framework/Logger.h"
#include "framework/ResourcesManager.h"
#include "game_core/GameContext.h"
#include "game_core/Player.h"
#include "platform/engine/RunReport.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Templates.h"

namespace GameBoot {

namespace {

template <class T>
T* CreateManager(const char* name) {
    if (!engine::Templates::Exists(name))
        engine::Templates::Register(name, [](engine::GameObject& g) { g.AddComponent<T>(); });
    if (!T::Instance()) engine::Templates::Instantiate(name);
    return T::Instance();
}

// Until the application start-up is in place: the tag configuration, the game's tuning and flow,
// and the Player with its saved record, so a run keeps its balances.
void CreatePlayer() {
    ResourcesManager* resources = CreateManager<ResourcesManager>("ResourcesManager");
    const engine::Json* tag = resources ? resources->FindTag("game_settings") : nullptr;
    std::string error = "the tag is missing";
    auto settings = tag ? Tollgrove::Config::GameSettings::FromJson(*tag, &error) : nullptr;
    if (!settings) {
        Logger::LogError("No game settings: " + error);
        return;
    }
    GameContext::SetGameSettings(settings);
    if (auto flow = resources->LoadGlobalGameFlow()) {
        std::vector<std::shared_ptr<Game>> games;
        std::shared_ptr<Lobby> lobby;
        resources->TryGetObjectByTag("games", games);
        resources->TryGetObjectByTag("lobby", lobby);
        flow->SetGames(games, settings->Rooms, lobby);
        GameContext::SetGameFlow(flow);
    }
    Player* player = CreateManager<Player>("Player");
    player->Initialize(*settings);
    engine::RunReport::AddProvider([info = player->Info](engine::Json& r) {
        r["coins"] = info->Coins;
        r["gold"] = info->Golds;
        r["xp"] = info->XP;
        r["level"] = info->Level;
        r["bottles"] = info->Bottles;
        r["spins"] = info->Spins;
    });
}

}  // namespace

void Start() {
    // The boot scene only loads the next one; the game's scenes register here as they are built.
    if (!engine::SceneManager::Exists(0)) engine::SceneManager::Register(0, "Boot", [] {});
    CreatePlayer();
    engine::SceneManager::LoadScene(0);
}

}  // namespace GameBoot
