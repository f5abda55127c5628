#pragma once
// Creates the flying score messages of one kind of collected object, on a coexistence stack of
// its own. Messages are skipped while the popup manager shows a popup, and for one object within
// 100 ms after it showed one. The first message bends the shared flight curve onto its target.
#include <map>
#include <memory>
#include <string>

#include "platform/anim/AnimationCurve.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace Tollgrove::Entity {
class Gift;
}
class Message;
class ScoreMessage;
class PopupsIntegrationManager;

class ScoreMessageWatcher : public engine::Behaviour {
public:
    // Every live message of every watcher, by identity.
    inline static std::map<int, engine::Ref<Message>> popups;

    void CreatePopup();
    ScoreMessage* SpawnPopup();
    void ResetPosition();
    void HideAnimationFinished(Message* sender);
    static engine::AnimationCurve& AdjustAnimationCip(engine::AnimationCurve& curve, int index, engine::Vector3 position);

protected:
    virtual std::string GetPopupName() = 0;
    // The world point the flight ends at, none when its button is missing.
    virtual engine::Transform* Target() const = 0;
    virtual void AdjustAnimationCurve(ScoreMessage* message);
    // The object got no message; what its arrival would have brought, if anything.
    virtual void Skipped() {}
    // Prepares a spawned message for the entity.
    virtual void Prepare(ScoreMessage*) {}

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    bool adjustAnimation = false;
    engine::Ref<Tollgrove::Entity::Gift> entity;
    std::shared_ptr<engine::AnimationCurve> curve;
    long long time = 0;
    std::shared_ptr<PopupsIntegrationManager> popupsIntegrationManager;
    engine::SubscriptionSet subscriptions;

private:
    std::map<int, engine::Subscription> hided_;
};
