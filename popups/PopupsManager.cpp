/*
 * Spawns popups from the pool, decides whether they show at once or wait, and takes them back when
 * they have hidden. Show requests end in Show, which either queues the popup or passes it to
 * ShowPopupInternal; that subscribes to the popup's Hided event and lists it in onScreen_. OnHided
 * then returns or destroys the popup and wakes the one below or the next in the queue. Disabled
 * input and stopPopups_ hold the queue back, so lifting either calls CheckQueue. Both lists hold
 * weak handles, so readers must expect empty entries.
 */
#include "popups/PopupsManager.h"

#include <algorithm>

#include "framework/SceneObjectUtility.h"
#include "framework/Utiltity/EventUtility.h"
#include "game_core/PopupTypeExtensions.h"
#include "game_core/table/TablePopups.h"
#include "offers/banners/BannerPopup.h"
#include "offers/banners/SideBannerSmallPopup.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/pool/PoolManager.h"
#include "platform/ui/UICamera.h"
#include "popups/CameraController.h"
#include "popups/system/MessagePopup.h"
#include "popups/rewards/SecretBoxPopup.h"
#include "screens/score/ScoreMessages.h"
#include "services/UpdateChecker.h"

using Tollgrove::Enums::PopupType;
using Tollgrove::Popups::IPopup;

namespace {
// The tutorial popups of the first run; nobody is told when one of them is shown.
bool IsTutorial(PopupType type) { return type >= PopupType::TutorialCoins && type <= PopupType::TutorialShake2; }

// IsTutorial goes by enum order, so a type inserted between TutorialCoins and TutorialShake2
// counts as a tutorial and raises no PopupShown event.
bool IsBannerOrTutorial(IPopup* popup) {
    return dynamic_cast<BannerPopup*>(popup) != nullptr || IsTutorial(popup->GetPopupType());
}
}  // namespace

IPopup* PopupsManager::Held::Get() const {
    // The handle watches the engine object, and the cast goes across to the popup interface. A
    // destroyed popup therefore reads as null instead of leaving a dangling pointer.
    engine::Behaviour* b = handle.Get();
    return b ? dynamic_cast<IPopup*>(b) : nullptr;
}

PopupsManager::Held PopupsManager::Hold(IPopup* popup) { return Held{engine::Ref<engine::Behaviour>(dynamic_cast<engine::Behaviour*>(popup))}; }

void PopupsManager::UniqueAwake() {
    transformPopups_ = Popups;
    InstallTableHooks();
}

// The table (and the lobby's update check) ask for their popups through these while the manager lives.
void PopupsManager::InstallTableHooks() {
    UpdateChecker::ShowUpdatePopup = [] {
        auto* manager = Instance();
        // Asked before Spawn, so a repeated request neither takes a second popup from the pool nor
        // shows it twice.
        if (!manager || manager->HasPopupInQueueOrScreen(PopupType::UpdateAvailable)) return;
        // Without the queue this comes over whatever is on screen; the coin and secret box popups
        // below pass true and wait their turn.
        manager->ShowOnTop(manager->Spawn(PopupType::UpdateAvailable), false);
    };
    TablePopups::IsInputDisabled = [] {
        auto* manager = Instance();
        return manager && manager->IsInputDisabled();
    };
    TablePopups::ShowOutOfCoins = [] {
        auto* manager = Instance();
        if (!manager || manager->HasPopupInQueueOrScreen(PopupType::OutOfCoins)) return;
        manager->ShowOnTop(manager->Spawn(PopupType::OutOfCoins), true);
    };
    TablePopups::ShowSecretBox = [](const std::optional<Tollgrove::Popups::Reward>& reward) {
        auto* manager = Instance();
        auto* popup = manager ? dynamic_cast<SecretBoxPopup*>(manager->Spawn(PopupType::SecretBoxPopup)) : nullptr;
        if (!popup) return;
        // The reward is set before showing, so the popup has it when Show runs, even if it first
        // waits in the queue.
        if (reward) popup->SetReward(*reward);
        manager->ShowOnTop(popup, true);
    };
}

void PopupsManager::Start() {
    // A scene load ends an input lock: cameras still alive are switched on again and a waiting
    // popup may come up.
    sceneLoaded_ = engine::SceneManager::sceneLoaded.Subscribe([this](engine::Scene, engine::LoadSceneMode) { EnableInput(); });
}

void PopupsManager::OnDestroy() {
    // A surplus manager being destroyed must not clear the hooks while another instance is the
    // live one.
    if (Instance() == this || !Instance()) {
        TablePopups::IsInputDisabled = nullptr;
        TablePopups::ShowOutOfCoins = nullptr;
        TablePopups::ShowSecretBox = nullptr;
        UpdateChecker::ShowUpdatePopup = nullptr;
    }
    // Both kinds of subscription call back into this object, so they are dropped with it.
    sceneLoaded_.Reset();
    hidedSubscriptions_.clear();
}

// The anchors among the manager's children, found once it exists.
ScoreMessages* PopupsManager::GetScoreMessages() {
    static engine::Ref<ScoreMessages> found;
    // The reference is kept across calls and searched again once its object is gone, for instance
    // after a new manager was made.
    if (!found)
        if (PopupsManager* manager = Instance()) found = manager->GetComponentInChildren<ScoreMessages>(true);
    return found.Get();
}

IPopup* PopupsManager::Spawn(PopupType type) {
    engine::SpawnPool* pool = engine::PoolManager::GetPool(PoolName);
    if (!pool) {
        engine::Log::Error(std::string("No pool \"") + PoolName + "\" for popup " + PopupTypeExtensions::AsString(type));
        return nullptr;
    }
    engine::Transform* t = pool->Spawn(PopupTypeExtensions::AsString(type));
    if (!t) return nullptr;
    auto* manager = Instance();
    // A pooled popup comes from the pool's own group; it is moved under the manager's popup
    // parent, and position and scale are reset to that parent.
    if (manager && manager->transformPopups_) t->SetParent(manager->transformPopups_.Get(), false);
    t->SetLocalPosition({0, 0, 0});
    t->SetLocalScale({1, 1, 1});
    auto* popup = SceneObjectUtility::GetComponentByInterface<IPopup>(t->gameObject());
    if (!popup) {
        engine::Log::Error("The template " + PopupTypeExtensions::AsString(type) + " holds no popup");
        pool->Despawn(t);
        return nullptr;
    }
    // Reused instances are already initialized, so this runs once per instance and not once per
    // showing.
    if (!popup->IsInitialized()) popup->Initialize(nullptr);
    return popup;
}

IPopup* PopupsManager::Show(PopupType type) { return Show(Spawn(type), false); }

IPopup* PopupsManager::ShowOnTop(IPopup* popup, bool queue) {
    if (!popup) return nullptr;
    // A popup shown over another turns off the touches of the one below; OnHided turns them on
    // again. With queue set, Show makes the new popup wait, so the current one keeps its
    // colliders.
    if (GetOnScreenSize() > 0 && !queue)
        if (IPopup* top = onScreen_.back().Get()) top->DisableColliders();
    return Show(popup, queue);
}

void PopupsManager::ShowAndClosePreviousIfExist(IPopup* popup) {
    if (!popup) return;
    if (GetOnScreenSize() == 0) {
        Show(popup, false);
        return;
    }
    if (IPopup* top = onScreen_.back().Get()) top->Hide();
    // Joins the end of the queue while OnHided takes from the front, so popups that already wait
    // come before this one.
    popupsQueue_.push_back(Hold(popup));
}

IPopup* PopupsManager::SpawnShop() { return Spawn(PopupType::Shop); }

IPopup* PopupsManager::GetPopup(PopupType type) const {
    for (const Held& h : onScreen_)
        if (IPopup* p = h.Get(); p && p->GetPopupType() == type) return p;
    return nullptr;
}

bool PopupsManager::HasPopupInQueueOrScreen(PopupType type) const {
    for (const Held& h : popupsQueue_)
        if (IPopup* p = h.Get(); p && p->GetPopupType() == type) return true;
    return GetPopup(type) != nullptr;
}

IPopup* PopupsManager::GetLastPopup() const {
    // Answers none when just small side banners are listed, since GetOnScreenSize leaves them out.
    if (GetOnScreenSize() == 0) return nullptr;
    for (auto it = onScreen_.rbegin(); it != onScreen_.rend(); ++it)
        if (IPopup* p = it->Get()) return p;
    return nullptr;
}

void PopupsManager::CloseLast() {
    if (IPopup* last = GetLastPopup()) last->Hide();
}

std::vector<IPopup*> PopupsManager::OnScreen() const {
    std::vector<IPopup*> out;
    // Bottom first and with the small side banners, so this can hold more entries than
    // GetOnScreenSize counts.
    for (const Held& h : onScreen_)
        if (IPopup* p = h.Get()) out.push_back(p);
    return out;
}

void PopupsManager::SetStopPopups(bool stop) {
    stopPopups_ = stop;
    // Lifting the stop may show the first waiting popup right away; setting it only prunes the
    // lists here and leaves popups on screen alone.
    CheckQueue();
}

// Popups destroyed behind the manager's back leave its lists.
void PopupsManager::Prune() {
    std::erase_if(onScreen_, [](const Held& h) { return h.Get() == nullptr; });
    std::erase_if(popupsQueue_, [](const Held& h) { return h.Get() == nullptr; });
}

int PopupsManager::GetOnScreenSize() const {
    int n = 0;
    // Small side banners do not count, so they never hold back the queue: a shop beside a side
    // banner gives 1, the banner alone 0.
    for (const Held& h : onScreen_)
        if (IPopup* p = h.Get(); p && !dynamic_cast<SideBannerSmallPopup*>(p)) ++n;
    return n;
}

IPopup* PopupsManager::Show(IPopup* popup, bool usePopupsQueue) {
    if (!popup) return nullptr;
    // The queue is used just when something stands in the way. Without usePopupsQueue the popup
    // shows even while input is disabled or popups are stopped. The popup is returned in both
    // cases, so a result does not mean it is visible.
    if (usePopupsQueue && (GetOnScreenSize() > 0 || IsInputDisabled() || stopPopups_)) {
        bool queued = std::any_of(popupsQueue_.begin(), popupsQueue_.end(), [&](const Held& h) { return h.Get() == popup; });
        if (!queued) popupsQueue_.push_back(Hold(popup));
    }
    else
        ShowPopupInternal(popup);
    return popup;
}

void PopupsManager::ShowPopupInternal(IPopup* popup) {
    auto* behaviour = dynamic_cast<engine::Behaviour*>(popup);
    if (!behaviour) return;
    // Keyed by instance, so showing the same popup again replaces its entry instead of adding a
    // second one.
    hidedSubscriptions_[behaviour->GetInstanceID()] =
        popup->Hided().Subscribe([this](IPopup* sender, PopupType type) { OnHided(sender, type); });
    popup->Show();
    // Shown again while listed (a show during its hide): one entry, moved to the top.
    std::erase_if(onScreen_, [&](const Held& h) { return h.Get() == popup; });
    std::erase_if(popupsQueue_, [&](const Held& h) { return h.Get() == popup; });
    onScreen_.push_back(Hold(popup));
    // Raised after the popup is listed, so a listener that calls GetPopup or OnScreen finds it.
    if (!IsBannerOrTutorial(popup)) Utiltity::EventUtility::Rise(PopupShown, popup);
}

void PopupsManager::OnHided(IPopup* sender, PopupType) {
    auto* behaviour = dynamic_cast<engine::Behaviour*>(sender);
    if (!behaviour) return;
    hidedSubscriptions_.erase(behaviour->GetInstanceID());
    engine::GameObject* go = behaviour->gameObject();
    if (sender->DestroyOnHide()) {
        engine::Destroy(go);
    } else {
        // ShowOnTop may have switched the colliders off; a pooled popup has to go back with them
        // on, or its next showing would take no touches.
        sender->EnableColliders();
        if (engine::SpawnPool* pool = engine::PoolManager::GetPool(PoolName)) {
            // Back under the pool's group first, so resting popups do not stay among the manager's
            // children.
            go->transform()->SetParent(pool->group(), false);
            pool->Despawn(go);
        }
    }
    auto it = std::find_if(onScreen_.begin(), onScreen_.end(), [&](const Held& h) { return h.Get() == sender; });
    if (it != onScreen_.end()) onScreen_.erase(it);
    Prune();
    // With A below B, hiding B gives A its touches back and the queue keeps waiting; it advances
    // when the last counted popup has gone. One popup is taken per hide.
    if (GetOnScreenSize() > 0) {
        if (IPopup* top = GetLastPopup()) top->EnableColliders();
    } else if (!popupsQueue_.empty() && !IsInputDisabled() && !stopPopups_) {
        IPopup* next = popupsQueue_.front().Get();
        popupsQueue_.pop_front();
        ShowOnTop(next, false);
    }
}

void PopupsManager::CheckQueue() {
    Prune();
    // The same conditions under which Show queues a popup, so nothing leaves the queue early. At
    // most one popup is shown per call.
    if (stopPopups_ || IsInputDisabled() || GetOnScreenSize() != 0 || popupsQueue_.empty()) return;
    IPopup* next = popupsQueue_.front().Get();
    popupsQueue_.pop_front();
    ShowOnTop(next, false);
}

void PopupsManager::DisableInput() {
    // Calls do not nest: the first list of cameras is kept, and a single EnableInput undoes any
    // number of calls.
    if (IsInputDisabled()) return;
    std::vector<engine::Ref<engine::UICamera>> snapshot;
    for (engine::UICamera* camera : engine::UICamera::List()) {
        snapshot.emplace_back(camera);
        camera->SetEnabled(false);
    }
    disabledInputCameras_ = std::move(snapshot);
}

void PopupsManager::EnableInput() {
    if (disabledInputCameras_)
        for (auto& camera : *disabledInputCameras_)
            if (auto* c = camera.Get()) c->SetEnabled(true);
    // Cleared before CheckQueue, which shows nothing while input still counts as disabled.
    disabledInputCameras_.reset();
    CheckQueue();
}

void PopupsManager::EnableInput(float time) { StartRoutine(EnableInputRoutine(time)); }

engine::Routine PopupsManager::EnableInputRoutine(float seconds) {
    // Waits in real time, so input returns even while game time is paused.
    co_await engine::WaitForSecondsRealtime(seconds);
    EnableInput();
}

void PopupsManager::RegisterCamera(CameraController* cameraController) {
    if (cameraController) cameras_.emplace_back(cameraController);
}

void PopupsManager::UnRegisterCamera(CameraController* cameraController) {
    // Also clears out references to cameras destroyed without unregistering.
    std::erase_if(cameras_, [&](const engine::Ref<CameraController>& c) { return !c || c.Get() == cameraController; });
}

void PopupsManager::EnableCameras(bool isEnable) {
    for (auto& camera : cameras_)
        if (auto* c = camera.Get()) c->EnableCamera(isEnable);
}

// Spaced by the game clock; "never shown" is kept apart from the time, so an alert at the very
// start of play does not make the next one come at once.
bool PopupsManager::AlertDue(std::optional<double>& last, bool immediately) {
    double now = engine::Time::GameTime();
    // An immediate alert skips the wait but still sets the time, so it delays the next ordinary
    // one. With the last alert at 100, the next has to come later than 100 plus the spacing;
    // exactly at it is still too early.
    if (!immediately && last && now - *last <= TIME_BETWEEN_ERROR_DIALOGS) return false;
    last = now;
    return true;
}

void PopupsManager::TryShowCheckDiskSpaceAlert() {
    // Each kind of alert has its own time, so a disk warning does not hold back a connection
    // warning.
    if (AlertDue(lastCheckDiskSpaceAlertTime_, false))
        ShowErrorMessageAlert("Not enough disk space", "Warning", PopupType::MessageDefault);
}

void PopupsManager::TryShowCheckInternetConnectionAlert(bool immediately) {
    if (AlertDue(lastCheckInternetConnectioAlertTime_, immediately))
        ShowErrorMessageAlert("Check your Internet Connection", "Warning", PopupType::MessageDefault);
}

void PopupsManager::ShowStorePurchaseErrorAlert() {
    ShowErrorMessageAlert("Error processing your purchase. Please try again.", "Error!", PopupType::Error);
}

void PopupsManager::ShowErrorMessageAlert(const std::string& message, const std::string& title, PopupType popupType) {
    // Shown at once, past the queue. The caller's texts then replace those of the template; if
    // spawning failed, popup is null, the cast gives null and the texts are skipped.
    IPopup* popup = Show(Spawn(popupType), false);
    if (auto* box = dynamic_cast<MessagePopup*>(popup)) {
        box->SetMessage(message);
        box->SetHeader(title);
    }
}
