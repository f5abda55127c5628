#pragma once
// One room in the lobby: the room's art from its portal bundle, a play button or a locked button
// with the level that unlocks it, the dots towards the next room, and a download view that shows
// the room's scene bundle arriving.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/ui/UIEventHandler.h"
#include "screens/lobby/PortalView.h"
#include "screens/lobby/TemplateTowardsSpline.h"

namespace engine {
class Animation;
class GameObject;
class Transform;
class UILabel;
}  // namespace engine
class DownloadManager;
class Game;
struct LoadAssetBundleEventArgs;

class Portal : public engine::Behaviour, public engine::UIEventHandler {
public:
    static constexpr const char* LOBBY_LOCKED_PORTAL_CLICK = "Lobby_Locked_Portal_Click";
    static constexpr const char* LOBBY_BUTTON_PLAY_CLICK = "Lobby_Button_Play_Click";
    static constexpr const char* LockedClip = "level-locked";
    static constexpr const char* ComingSoonName = "ComingSoon";
    static constexpr double OfflineRetrySeconds = 2;

    std::shared_ptr<Game> Item;
    engine::Ref<engine::GameObject> buttonLocked, buttonPlay, loadingSplash, bundle;
    engine::Ref<engine::UILabel> loadingLabel, reachLevelLabel;
    std::vector<engine::Ref<engine::GameObject>> points;

    engine::Event<Portal*> Click;

    void Setup(bool available, std::shared_ptr<Game> room, int levelsForNextRoom, int amountLevelsToActivate,
               const engine::GameObject* pointTemplate);
    void SetActive(bool value) { active = value; }
    bool IsActive() const { return active; }
    bool IsAvailable() const { return available; }
    bool ImageLoaded() const { return imageLoaded; }
    void SetImageLoaded(bool value) { imageLoaded = value; }
    engine::Transform* ButtonPosition() const;
    PortalView* View() const { return portalView.Get(); }

    void LoadImage();
    bool IsGameBundlesPreloaded() const;
    static float GetGameLoadProgress(const Game& room);
    void ToPreloadState();
    void ToNormalState();
    void InitializeBundlePortal(engine::GameObject* art);
    void InitializeComingSoon();
    void InitializePoints(PortalView* view);
    void ActivatePoints();
    void InvokeOnClick();
    void OnClick() override;
    void AssetsBundlesManagerOnAssetBundleLoaded(const LoadAssetBundleEventArgs& args);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine LoadPortalFromBundles();
    engine::Routine ShowPreloadProgress();
    engine::Animation* GetAnimation();
    // The art did not come: the buttons show without it so the lobby stays playable.
    void ShowButtonsWithoutArt();

    engine::Ref<engine::Animation> animation;
    std::string error;
    bool isDone = false;
    bool imageLoaded = false;
    DownloadManager* downloadManager = nullptr;
    int levelsForNextRoom = 0;
    const engine::GameObject* pointTemplate = nullptr;
    engine::Ref<TemplateTowardsSpline> pts;
    int amountLevelsToActivate = 0;
    bool available = false;
    bool active = false;
    engine::Ref<PortalView> portalView;
    engine::Subscription bundleLoaded_;
};
