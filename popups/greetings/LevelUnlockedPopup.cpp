/*
 * Loads a room's splash picture while the popup is open and changes scene only after it has
 * closed. SetData comes before Show: it stores the room and chooses the mode, and the routine
 * started by Show reads that room. The button only sets playButtonClicked and hides;
 * HideAnimationFinished releases the bundle and the splash, then acts on the flag and the mode.
 */
#include "popups/greetings/LevelUnlockedPopup.h"

#include "framework/log/Logger.h"
#include "framework/SceneObjectUtility.h"
#include "framework/startup/ScenesManager.h"
#include "framework/content/Bundles/Loader.h"
#include "framework/content/DownloadManager.h"
#include "game_core/flow/Game.h"
#include "game_core/flow/Scene.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "services/analytics/Analytic.h"

// Defined here, where Bundles::Loader is complete, because the header only declares it and the
// unique_ptr member needs the full type to delete it.
LevelUnlockedPopup::LevelUnlockedPopup() = default;
LevelUnlockedPopup::~LevelUnlockedPopup() = default;

void LevelUnlockedPopup::OnCreated() {
    AnimatorPopup::OnCreated();
    if (auto* button = playNow.Get())
        SceneObjectUtility::SetEventDelegate(button, [this] {
            if (IsHiding()) return;
            playButtonClicked = true;
            Hide();
        });
    // What the level-unlock watcher hands over.
    OnMessage("SetData", [this](const engine::MessageArg& arg) {
        if (auto* room = std::any_cast<std::shared_ptr<Game>>(&arg)) SetData(*room);
    });
}

void LevelUnlockedPopup::SetData(std::shared_ptr<Game> room) {
    game = std::move(room);
    DownloadManager* downloads = DownloadManager::Instance();
    std::string url = game && game->Scene ? game->Scene->AssetBundleUrl : "";
    // A room shipped with the game names no bundle: nothing to download first.
    bool needsDownload = !url.empty() && downloads && downloads->IsNeedToPreloadAssetBundle(url);
    mode = needsDownload ? Mode::Lobby : Mode::Game;
    if (auto* label = buttonLabel.Get()) label->SetText(needsDownload ? "GO TO LOBBY" : "PLAY NOW");
}

void LevelUnlockedPopup::Show() {
    AnimatorPopup::Show();
    playButtonClicked = false;
    StartRoutine(SplashRoutine());
}

// Each early exit leaves the loading look on, and the popup stays usable without a picture.
engine::Routine LevelUnlockedPopup::SplashRoutine() {
    if (!game || !game->Portal) {
        Logger::LogError("Portal is null game:" + (game ? game->Name : std::string()));
        co_return;
    }
    DownloadManager* downloads = DownloadManager::Instance();
    if (!downloads) co_return;
    // A copy, so the routine keeps the same portal across the wait even if SetData replaces the
    // room.
    AssetBundleObject portal = *game->Portal;
    loader = std::make_unique<Bundles::Loader>(downloads, portal);
    co_await loader->Load();
    // HideAnimationFinished may have reset the loader during the wait; that counts as not loaded,
    // so no splash is made for a closed popup.
    bool loaded = loader && loader->Error().empty();
    if (loader) loader->Dispose();
    if (!loaded || !DownloadManager::Instance()) co_return;
    engine::GameObject* prefab = DownloadManager::Instance()->LoadAssetFromAssetBundle<engine::GameObject>(portal.Name, portal.AssetBundleUrl);
    engine::GameObject* parent = spriteParent.Get();
    if (!prefab || !parent) co_return;  // stays on its loading look
    splash = engine::Instantiate(prefab, parent->transform());
    if (auto* look = loading.Get()) look->SetActive(false);
}

void LevelUnlockedPopup::HideAnimationFinished() {
    AnimatorPopup::HideAnimationFinished();
    if (loader) {
        loader->Dispose();
        loader.reset();
    }
    if (auto* downloads = DownloadManager::Instance(); downloads && game && game->Portal)
        downloads->UnloadBundle(game->Portal->AssetBundleUrl);
    if (auto* s = splash.Get()) engine::Destroy(s);
    splash = {};
    // Puts the loading look back for the next showing.
    if (auto* look = loading.Get()) look->SetActive(true);
    if (!playButtonClicked) return;
    playButtonClicked = false;
    ScenesManager* scenes = ScenesManager::Instance();
    if (!scenes) return;
    // Leaving a room is reported only from a room.
    if (scenes->IsGame())
        if (auto current = scenes->GetCurrentGame()) Analytic::LevelQuit(current->Name);
    // With no room set, SetData still chooses Mode::Game, so the room is tested too and the lobby
    // is the fallback.
    if (mode == Mode::Game && game) {
        Analytic::ScreenVisit(game->Name);
        Analytic::LevelStart(game->Name);
        scenes->LoadGame(game);
    } else {
        scenes->LoadLobby(true, false);
    }
}
