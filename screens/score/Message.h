#pragma once
// A light popup outside the popup manager's queue: it plays one legacy clip that runs on while
// game time is paused, hides itself when the clip ends and hides at once when the popup manager
// shows any popup. The flying score messages are built on it.
#include <memory>
#include <string>

#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "popups/IPopup.h"
#include "popups/PopupIntegrationManager.h"

namespace engine {
class AnimationClip;
}
class IgnoreTimeScaleAnimation;

class Message : public engine::Behaviour, public Tollgrove::Popups::IPopup {
public:
    using IPopup = Tollgrove::Popups::IPopup;
    using PopupType = Tollgrove::Enums::PopupType;

    // The show clip's name; set by the template.
    std::string ShowAnimation;

    bool DestroyOnHide() const final { return false; }
    engine::Event<IPopup*, PopupType>& Hided() final { return hided_; }
    engine::Event<IPopup*>& ClickCloseButton() final { return clickCloseButton_; }
    PopupType GetPopupType() const override = 0;
    void Show() override;
    engine::Transform* GetTransform() const final { return transformCached_ ? transformCached_ : transform(); }
    void DisableColliders() final {}
    void EnableColliders() final {}
    void Hide() override;
    bool IsInitialized() const final { return integrationManager_ != nullptr; }
    void Initialize(std::shared_ptr<PopupsIntegrationManager> stack) final;

    // Shows, then hides when the show clip has ended.
    void ShowAndClose();
    void HideForce();
    void HideView();
    void StopAnimation();
    bool IsPlaying(const std::string& clip);
    std::shared_ptr<engine::AnimationClip> GetAnimationClip(const std::string& clip);
    void OnClickCloseButton(IPopup* popup);
    engine::GameObject* View() const { return view_.Get(); }

protected:
    // The creation step; overriders call it first.
    virtual void OnCreated();
    virtual void HideAnimationFinished() {}

    void Awake() override { OnCreated(); }
    void OnDestroy() override;

private:
    engine::Routine WaitAndHide();

    engine::Event<IPopup*, PopupType> hided_;
    engine::Event<IPopup*> clickCloseButton_;
    engine::Ref<IgnoreTimeScaleAnimation> anim_;
    engine::Ref<engine::GameObject> view_;
    engine::Transform* transformCached_ = nullptr;
    engine::RoutineHandle hideRoutine_;
    std::unique_ptr<PopupIntegrationManager> integrationManager_;
    engine::Subscription popupShown_;
};
