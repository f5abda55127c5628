#pragma once
// Base of the small animated popups beside the table: outside the popup manager's queue, on
// their watcher's own stack, hidden at once when the manager shows a popup or a scene starts
// loading.
#include "popups/AnimatorPopup.h"

class ScorePopup : public AnimatorPopup {
public:
    void Close() { HideNow(); }
    // The show animation's event.
    virtual void RiseEvent() {}

protected:
    void OnCreated() override;
    void OnDestroy() override;
    void HideNow();

private:
    engine::SubscriptionSet subscriptions_;
};
