/*
 * Loads a room's art from its bundle, shows the play or locked button, and runs the view of the
 * scene download. Setup has to come before LoadImage, because buttons and dots are built from the
 * values it stores. LoadImage starts a routine that waits for the download manager's event, adds
 * the art as a child and hands it to InitializeBundlePortal. ToPreloadState and ToNormalState
 * switch the download view on and off.
 */
#include "screens/lobby/Portal.h"

#include <cmath>

#include "framework/StringFormat.h"
#include "framework/content/AssetBundleObject.h"
#include "framework/content/DownloadManager.h"
#include "framework/content/LoadAssetBundleEventArgs.h"
#include "game_core/audio/AudioManager.h"
#include "game_core/flow/Game.h"
#include "platform/anim/Animation.h"
#include "platform/bundles/AssetBundleRequest.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/net/Network.h"
#include "platform/ui/UIBoxCollider.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITools.h"
#include "popups/PopupsManager.h"
#include "screens/lobby/PortalPoint.h"
#include "screens/lobby/PortalView.h"
#include "screens/lobby/TemplateTowardsSpline.h"

using namespace engine;

namespace {
void show(const Ref<GameObject>& object, bool value) {
    if (auto* o = object.Get()) o->SetActive(value);
}
}  // namespace

void Portal::Awake() { downloadManager = DownloadManager::Instance(); }

void Portal::OnDestroy() {
    // The download manager outlives the lobby.
    bundleLoaded_.Reset();
}

void Portal::Setup(bool isAvailable, std::shared_ptr<Game> room, int dots, int litDots, const GameObject* dotTemplate) {
    available = isAvailable;
    Item = std::move(room);
    levelsForNextRoom = dots;
    amountLevelsToActivate = litDots;
    pointTemplate = dotTemplate;
}

Transform* Portal::ButtonPosition() const {
    auto* button = buttonPlay.Get();
    return button ? button->transform() : nullptr;
}

Animation* Portal::GetAnimation() {
    if (!animation) animation = GetComponent<Animation>();
    return animation.Get();
}

void Portal::LoadImage() {
    if (!Item) {
        imageLoaded = true;
        return;
    }
    StartRoutine(LoadPortalFromBundles());
}

void Portal::AssetsBundlesManagerOnAssetBundleLoaded(const LoadAssetBundleEventArgs& args) {
    // Answers for another bundle are dropped; otherwise they would end this portal's wait with the
    // wrong error.
    if (!Item || !Item->Portal || args.AssetBundleUrl != Item->Portal->AssetBundleUrl) return;
    error = args.Error;
    isDone = true;
}

// Also the last step when the art did arrive: it swaps the splash for the right button, names the
// level on a locked portal and sets imageLoaded.
void Portal::ShowButtonsWithoutArt() {
    show(loadingSplash, false);
    show(buttonPlay, available);
    show(buttonLocked, !available);
    if (!available)
        if (auto* label = reachLevelLabel.Get()) label->SetText(StringFormat::Format("Reach\nLevel {0}", {Item->Level()}));
    imageLoaded = true;
}

Routine Portal::LoadPortalFromBundles() {
    DownloadManager* downloads = downloadManager;
    // The routine's own shared pointer keeps the bundle data alive across its waits, even if Setup
    // replaces Item meanwhile.
    const std::shared_ptr<AssetBundleObject> art = Item->Portal;
    if (!downloads || !art || art->AssetBundleUrl.empty()) {
        ShowButtonsWithoutArt();
        co_return;
    }
    if (!bundleLoaded_.Active())
        bundleLoaded_ = downloads->AssetBundleLoaded().Subscribe(
            [this](const LoadAssetBundleEventArgs& args) { AssetsBundlesManagerOnAssetBundleLoaded(args); });
    while (true) {
        // Cleared before the request, so that an answer raised during the call itself is not lost.
        isDone = false;
        downloads->LoadAssetBundle(art->AssetBundleUrl);
        co_await WaitUntil([this] { return isDone; });
        if (error.empty()) {
            auto request = downloads->LoadAssetFromAssetBundleAsync(art->Name, art->AssetBundleUrl, AssetType::GameObject);
            if (request) {
                co_await request;
                if (GameObject* prototype = request->GetAsset().AsGameObject()) {
                    if (auto* parent = bundle.Get())
                        if (GameObject* copy = UITools::AddChild(parent, prototype)) {
                            InitializeBundlePortal(copy);
                            co_return;
                        }
                }
            }
        }
        // No art: the room stays playable; the lobby goes on with the portals behind this one.
        if (!imageLoaded) ShowButtonsWithoutArt();
        // A failure while online is final; only a failure while offline is tried again, once a
        // check made every two seconds finds the network back.
        if (Network::IsReachable()) co_return;
        while (!Network::IsReachable()) co_await WaitForSeconds(OfflineRetrySeconds);
    }
}

void Portal::InitializeBundlePortal(GameObject* art) {
    if (Item && Item->Name == ComingSoonName) {
        InitializeComingSoon();
        return;
    }
    portalView = art ? art->GetComponent<PortalView>() : nullptr;
    InitializePoints(portalView.Get());
    ShowButtonsWithoutArt();
}

void Portal::InitializeComingSoon() {
    if (auto* collider = GetComponent<UIBoxCollider>()) collider->SetEnabled(false);
    show(buttonLocked, false);
    show(loadingSplash, false);
}

// The dot count must be set before RefreshObjects, and the list is copied only afterwards because
// the refresh rebuilds it. With no dots the whole path object is hidden.
void Portal::InitializePoints(PortalView* view) {
    if (!view) return;
    pts = view->Points;
    TemplateTowardsSpline* path = pts.Get();
    if (!path) return;
    if (levelsForNextRoom == 0) {
        path->gameObject()->SetActive(false);
        return;
    }
    path->elements = levelsForNextRoom;
    path->RefreshObjects(pointTemplate);
    points = path->GetObjects();
    ActivatePoints();
}

// Lights the first dots without animation, bounded by both counts: 5 to light with 3 placed lights
// 3. A locked portal keeps its dots as they were created.
void Portal::ActivatePoints() {
    if (points.empty() || !available) return;
    for (int i = 0; i < amountLevelsToActivate && i < static_cast<int>(points.size()); ++i)
        if (auto* dot = points[static_cast<size_t>(i)].Get())
            if (auto* point = dot->GetComponent<PortalPoint>()) point->Activate(false);
}

void Portal::InvokeOnClick() {
    if (Click.HasSubscribers()) Click.Raise(this);
}

void Portal::OnClick() {
    auto* play = buttonPlay.Get();
    // The button's visible state decides, not available, so a click while the play button is
    // hidden for a download does not raise Click.
    if (play && play->ActiveSelf()) {
        AudioManager::PlaySound(LOBBY_BUTTON_PLAY_CLICK, 1);
        InvokeOnClick();
        return;
    }
    Animation* clip = GetAnimation();
    if (clip && clip->IsPlaying()) return;
    if (clip) clip->Play(LockedClip);
    AudioManager::PlaySound(LOBBY_LOCKED_PORTAL_CLICK, 1);
}

// True once no required bundle still needs preloading; one missing bundle is enough for false, and
// a room whose list is empty counts as ready.
bool Portal::IsGameBundlesPreloaded() const {
    // A room without a scene has nothing to enter.
    if (!Item || !Item->Scene) return false;
    DownloadManager* downloads = downloadManager;
    if (!downloads) return false;
    for (const auto& url : Item->GetRequiredAssetBundles())
        if (downloads->IsNeedToPreloadAssetBundle(url)) return false;
    return true;
}

// Follows the scene's own bundle only, while IsGameBundlesPreloaded checks the whole required
// list, so the label can read 100% before the play button returns.
float Portal::GetGameLoadProgress(const Game& room) {
    if (!room.Scene || room.Scene->AssetBundleUrl.empty()) return 0;
    DownloadManager* downloads = DownloadManager::Instance();
    return downloads ? downloads->GetAssetBundlePreloadProgress(room.Scene->AssetBundleUrl) : 0;
}

void Portal::ToPreloadState() { StartRoutine(ShowPreloadProgress()); }

void Portal::ToNormalState() {
    // Ends ShowPreloadProgress first; left running, it would keep updating the label and could
    // switch the views again.
    StopAllRoutines();
    if (auto* view = portalView.Get()) view->SetEnabledState(true);
    show(buttonPlay, true);
    show(loadingSplash, false);
}

// Needs Item, which it dereferences. Polls once a second until the required bundles are there,
// then gives the play button back.
Routine Portal::ShowPreloadProgress() {
    if (auto* view = portalView.Get()) view->SetEnabledState(false);
    show(buttonPlay, false);
    show(loadingSplash, true);
    DownloadManager* downloads = downloadManager;
    if (downloads) downloads->SetPreloadPriority(Item->GetRequiredAssetBundles());
    if (!Network::IsReachable() || (downloads && !downloads->LastPreloadError().empty()))
        if (auto* popups = PopupsManager::Instance()) popups->TryShowCheckInternetConnectionAlert(true);
    // Starts below zero so that a progress of 0 is still written as 0%. After that the label only
    // rises: 0.426 shows 43%, and a later 0.4 is ignored.
    float shown = -1;
    while (true) {
        if (IsGameBundlesPreloaded()) {
            if (downloads) downloads->SetPreloadPriority(std::nullopt);
            if (auto* view = portalView.Get()) view->SetEnabledState(true);
            show(buttonPlay, true);
            show(loadingSplash, false);
            co_return;
        }
        float progress = GetGameLoadProgress(*Item);
        if (progress > shown) {
            shown = progress;
            if (auto* label = loadingLabel.Get())
                label->SetText(StringFormat::Format("{0}%", {static_cast<int>(std::lround(progress * 100))}));
        }
        co_await WaitForSeconds(1);
    }
}
