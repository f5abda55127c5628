#pragma once
// Shows the rate prompt on level changes from the configured level on, and again every few levels
// after a "no", until the player rated once. Hosted by the rooms' level watcher.
#include <functional>
#include <memory>

#include "framework/PlainBehaviourBase.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

class RaterPopup;

class RatePopupController : public PlainBehaviourBase {
public:
    // Replaces the popup manager's rate prompt (tests of the controller alone): shows a prompt that
    // calls finished once with its answer (true: rated).
    using ShowPrompt = std::function<void(std::function<void(bool rated)> finished)>;
    inline static ShowPrompt ShowRatePrompt;

    // A prompt is queued or on screen and has not answered yet.
    bool Pending() const { return pending_; }

    void OnCreated() override;
    void OnDestroyed() override;

    void CheckRatePopups();
    void RateUsAllert_Finished(bool missionComplete);

private:
    engine::Subscription levelChanged;
    engine::Ref<RaterPopup> popup;
    engine::Subscription popupFinished;
    bool pending_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
