#pragma once
// Shows the rate prompt on level changes from the configured level on, and again every few levels
// after a "no", until the player rated once. Hosted by the rooms' level watcher.
#include <functional>
#include <memory>

#include "framework/PlainBehaviourBase.h"
#include "platform/engine/Event.h"

class RatePopupController : public PlainBehaviourBase {
public:
    // Spawns a rate prompt and shows it on top through the popup queue; the prompt calls finished
    // once with its answer (true: rated).
    using ShowPrompt = std::function<void(std::function<void(bool rated)> finished)>;
    inline static ShowPrompt ShowRatePrompt;

    void OnCreated() override;
    void OnDestroyed() override;

    void CheckRatePopups();
    void RateUsAllert_Finished(bool missionComplete);

private:
    engine::Subscription levelChanged;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
