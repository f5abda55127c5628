#pragma once
// Hosts plain behaviours and forwards its creation, start and destruction to them, in list order.
#include <memory>
#include <vector>

#include "framework/PlainBehaviourBase.h"
#include "platform/engine/GameObject.h"

class Watcher : public engine::Behaviour {
public:
    void AddBehaviour(std::unique_ptr<PlainBehaviourBase> behaviour);
    const std::vector<std::unique_ptr<PlainBehaviourBase>>& Behaviours() const { return behaviours_; }

protected:
    // Derived hosts fill the list first, then run this step.
    virtual void OnCreated();
    void Awake() override { OnCreated(); }
    void Start() override;
    void OnDestroy() override;

private:
    std::vector<std::unique_ptr<PlainBehaviourBase>> behaviours_;
};
