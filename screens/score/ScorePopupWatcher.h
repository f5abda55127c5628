#pragma once
// Creates score popups of one kind beside the table, on a coexistence stack of its own; no popup
// while the popup manager shows one, nor for one object within 100 ms after it showed one.
#include <map>
#include <memory>

#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

class AnimatorPopup;
class PopupsIntegrationManager;

class ScorePopupWatcher : public engine::Behaviour {
public:
    void CreatePopup();
    void HideAnimationFinished(AnimatorPopup* sender);
    float Z() const { return z; }
    size_t LiveCount() const { return popups.size(); }

protected:
    virtual AnimatorPopup* SpawnPopup() = 0;
    virtual void ResetPosition() {}
    // The object got no popup; what it would have delivered, if anything.
    virtual void Skipped() {}

    void Awake() override;
    void OnDestroy() override;

    float z = 0;
    float delta = 10;
    std::map<int, engine::Ref<AnimatorPopup>> popups;
    std::shared_ptr<PopupsIntegrationManager> integrationManager;
    long long time = 0;
    engine::SubscriptionSet subscriptions;

private:
    std::map<int, engine::Subscription> hided_;
};
