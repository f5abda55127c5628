/*
 * Fills the lobby's grid with portals and answers their clicks. Start creates the portals and then
 * starts a routine that loads their images; a change of the tags stops the routines and builds
 * everything again a frame later. CreatePortals renews the portal list, the click subscriptions
 * and the active portal together, so the three always describe the same set of objects.
 */
#include "screens/lobby/LobbyController.h"

#include <algorithm>
#include <climits>

#include "framework/ResourcesManager.h"
#include "framework/startup/ScenesManager.h"
#include "game_core/audio/AudioManager.h"
#include "game_core/flow/Game.h"
#include "game_core/flow/GameContext.h"
#include "game_core/flow/GameFlow.h"
#include "game_core/player/Player.h"
#include "offers/OffersManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UICenterOnChild.h"
#include "platform/ui/UIGrid.h"
#include "platform/ui/UITools.h"
#include "screens/lobby/Portal.h"
#include "services/analytics/Analytic.h"
#include "store/PaymentManager.h"

using namespace engine;

void LobbyController::Start() {
    // Fetched before CreatePortals, since Setup reads the level from it.
    player = Player::Instance();
    if (auto* resources = ResourcesManager::Instance())
        tagsChanged_ = resources->Changed.Subscribe([this] { TagManager_Changed(); });
    Analytic::ScreenVisit("Lobby");
    AudioManager::ChangePlaylist("LobbyMusic");
    CreatePortals();
    StartRoutine(LoadPortalsImages());
    if (auto* store = PaymentManager::Instance()) {
        if (store->IsInitialized())
            EnterApplauchLocation();
        else
            storeReady_ = store->Initialized.Subscribe([this] { PaymentManager_Initialized(); });
    }
}

// The handlers capture this object, so their subscriptions must end with it.
void LobbyController::OnDestroy() {
    tagsChanged_.Reset();
    storeReady_.Reset();
    portalClicks_.clear();
}

void LobbyController::PaymentManager_Initialized() { EnterApplauchLocation(); }

void LobbyController::EnterApplauchLocation() {
    // Once per lobby: the store may report its initialisation again after a reconnect.
    if (applauchEntered_) return;
    // The mark is set and the subscription dropped before the offers are called, so a report that
    // arrives during the call changes nothing.
    applauchEntered_ = true;
    storeReady_.Reset();
    if (auto* offers = OffersManager::Instance()) offers->EnterToOfferLocation(ScenarioLocation::Applauch);
}

// Forgets the old portals but does not destroy them; UpdatePortals does that before it calls here.
void LobbyController::CreatePortals() {
    portals.clear();
    portalClicks_.clear();
    activePortal = nullptr;
    GameObject* grid = portalsGrid ? portalsGrid->gameObject() : gameObject();
    const auto& flow = GameContext::GameFlow();
    // Gives the reference below something lasting to refer to when there is no flow.
    static const std::vector<std::shared_ptr<Game>> none;
    const auto& games = flow ? flow->Games() : none;
    for (size_t i = 0; i < games.size(); ++i) {
        std::shared_ptr<Game> next = i + 1 < games.size() ? games[i + 1] : nullptr;
        GameObject* copy = UITools::AddChild(grid, portalTemplate);
        auto* portal = copy ? copy->GetComponent<Portal>() : nullptr;
        if (!portal) continue;
        Setup(portal, games[i], next);
        // Setup has just decided whether the portal is active; the first active one is what the
        // list centres on.
        if (!activePortal && portal->IsActive()) activePortal = portal->transform();
        portals.emplace_back(portal);
    }
    commingSoon = UITools::AddChild(grid, commingSoonTemplate);
    if (auto* layout = portalsGrid.Get()) {
        // Set before Reposition, so that this first layout already brings the active room to the
        // middle. If no room is active, the list stays where it is.
        layout->onReposition = [this] {
            auto* center = centerOnChild.Get();
            if (center && activePortal) center->CenterOn(activePortal.Get());
        };
        layout->Reposition();
    }
}

// Works out a portal's state from the player's level. With rooms at levels 5 and 10 there are 10 -
// 5 - 1 = 4 dots. At level 3 the room is locked, at level 7 it is active with 2 dots lit, and at
// level 12 it is open, no longer active, with all 4 lit. The last room has no dots.
void LobbyController::Setup(Portal* portal, const std::shared_ptr<Game>& room, const std::shared_ptr<Game>& next) {
    // Without a player or its data the lobby is shown as for level 1.
    const int level = player && player->Info ? player->Level() : 1;
    const int cur = room->Level();
    const int upper = next ? next->Level() : INT_MAX;
    // Subtracted in a wider type so that extreme levels cannot overflow; two rooms of the same
    // level give -1, which becomes 0 dots.
    const int dots = next ? static_cast<int>(std::clamp<long long>(static_cast<long long>(upper) - cur - 1, 0, INT_MAX)) : 0;
    int lit = 0;
    if (level >= cur && level < upper)
        lit = next ? level - cur : 0;
    else if (level >= upper)
        lit = upper - cur - 1;
    portal->Setup(level >= cur, room, dots, lit, pointTemplate);
    portalClicks_.push_back(portal->Click.Subscribe([this](Portal* sender) { Portal_Click(sender); }));
    portal->SetActive(cur <= level && level < upper);
}

// Waits for each image before it asks for the next. The reference is tested again every frame,
// because a portal may be destroyed during the wait.
Routine LobbyController::LoadPortalsImages() {
    for (size_t i = 0; i < portals.size(); ++i) {
        Portal* portal = portals[i].Get();
        if (!portal) continue;
        portal->LoadImage();
        while (portals[i] && !portals[i]->ImageLoaded()) co_await NextFrame();
    }
}

void LobbyController::Portal_Click(Portal* sender) {
    if (!sender || !sender->Item) return;
    if (!sender->Item->Scene) return;  // nothing to enter, nothing to download
    if (sender->IsGameBundlesPreloaded()) {
        // Done before the load starts, so a second tap cannot enter a room twice.
        UnsubscribeFromPortals();
        if (auto* scenes = ScenesManager::Instance()) scenes->LoadGame(sender->Item);
        Analytic::ScreenVisit(sender->Item->Name);
        Analytic::LevelStart(sender->Item->Name);
        return;
    }
    // Just one portal shows its download at a time; a click on the same portal again does not
    // reset it first.
    if (Portal* previous = preloadPortal.Get(); previous && previous != sender) previous->ToNormalState();
    sender->ToPreloadState();
    preloadPortal = sender;
}

void LobbyController::UnsubscribeFromPortals() { portalClicks_.clear(); }

void LobbyController::TagManager_Changed() {
    // Ends an image routine that still walks the old list, and also a rebuild that is waiting, so
    // several changes within one frame lead to a single rebuild.
    StopAllRoutines();
    StartRoutine(UpdatePortals());
}

Routine LobbyController::UpdatePortals() {
    co_await NextFrame();
    // Out of the grid first: destroyed objects stay children until the frame ends.
    for (auto& portal : portals)
        if (auto* p = portal.Get()) {
            p->transform()->SetParent(nullptr);
            Destroy(p->gameObject());
        }
    if (auto* item = commingSoon.Get()) {
        item->transform()->SetParent(nullptr);
        Destroy(item);
    }
    // Only the portals are made anew; the music, the screen visit and the offers of Start are not
    // repeated.
    CreatePortals();
    StartRoutine(LoadPortalsImages());
}
