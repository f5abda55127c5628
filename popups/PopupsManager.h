#pragma once
// The one place through which the game opens its modal popups: spawns them from the pool
// "Popups" by kind, shows them at once or queues them until the screen is free, keeps the popups
// on screen with only the top one taking touches, takes each back when it has hidden, blocks and
// restores the UI input, switches the scene cameras for full-screen popups and spaces its alerts.
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/BaseSingleton.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "popups/IPopup.h"

namespace engine {
class UICamera;
class Transform;
}  // namespace engine
class CameraController;
class ScoreMessages;

class PopupsManager : public BaseGenericSingleton<PopupsManager> {
public:
    using IPopup = Tollgrove::Popups::IPopup;
    using PopupType = Tollgrove::Enums::PopupType;

    static constexpr float TIME_BETWEEN_ERROR_DIALOGS = 300;
    static constexpr const char* PoolName = "Popups";

    // Raised after a popup was shown by the manager, except banners and tutorial popups.
    inline static engine::Event<IPopup*> PopupShown;

    // Parent of the popups while they are spawned; set in the manager's template.
    engine::Ref<engine::Transform> Popups;

    // The popup of that kind from the pool, initialised without a stack and not shown; none when
    // the pool or the template is missing.
    IPopup* Spawn(PopupType type);
    IPopup* Show(PopupType type);
    // Shows a popup the caller spawned and prepared; with `queue` it waits while others are shown.
    IPopup* ShowOnTop(IPopup* popup, bool queue);
    void ShowAndClosePreviousIfExist(IPopup* popup);
    IPopup* SpawnShop();
    IPopup* GetPopup(PopupType type) const;
    bool HasPopupInQueueOrScreen(PopupType type) const;
    IPopup* GetLastPopup() const;
    void CloseLast();
    bool IsShowing() const { return GetOnScreenSize() > 0; }

    bool StopPopups() const { return stopPopups_; }
    void SetStopPopups(bool stop);

    void DisableInput();
    void EnableInput();
    void EnableInput(float time);
    bool IsInputDisabled() const { return disabledInputCameras_.has_value(); }

    void RegisterCamera(CameraController* cameraController);
    void UnRegisterCamera(CameraController* cameraController);
    void EnableCameras(bool isEnable);

    engine::Transform* GetPopupsTransform() const { return transformPopups_.Get(); }
    // The score-message anchors; none until the screens put them among the manager's children.
    static ScoreMessages* GetScoreMessages();

    void TryShowCheckDiskSpaceAlert();
    void TryShowCheckInternetConnectionAlert(bool immediately);
    void ShowStorePurchaseErrorAlert();

    // Popups shown and not yet hidden, in the order shown (the last is the top).
    std::vector<IPopup*> OnScreen() const;
    size_t QueueSize() const { return popupsQueue_.size(); }

protected:
    void UniqueAwake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // A popup held by handle, so one destroyed elsewhere reads as none.
    struct Held {
        engine::Ref<engine::Behaviour> handle;
        IPopup* Get() const;
    };
    static Held Hold(IPopup* popup);

    void InstallTableHooks();
    IPopup* Show(IPopup* popup, bool usePopupsQueue);
    void ShowPopupInternal(IPopup* popup);
    void OnHided(IPopup* sender, PopupType type);
    void CheckQueue();
    int GetOnScreenSize() const;
    void ShowErrorMessageAlert(const std::string& message, const std::string& title, PopupType popupType);
    engine::Routine EnableInputRoutine(float seconds);
    void Prune();
    static bool AlertDue(std::optional<double>& last, bool immediately);

    std::vector<engine::Ref<CameraController>> cameras_;
    engine::Ref<engine::Transform> transformPopups_;
    std::deque<Held> popupsQueue_;
    std::vector<Held> onScreen_;
    std::optional<double> lastCheckDiskSpaceAlertTime_;
    std::optional<double> lastCheckInternetConnectioAlertTime_;
    std::optional<std::vector<engine::Ref<engine::UICamera>>> disabledInputCameras_;
    bool stopPopups_ = false;
    std::map<int, engine::Subscription> hidedSubscriptions_;  // by the popup's instance id
    engine::Subscription sceneLoaded_;
};
