#pragma once
// A step that waits some seconds of game time on a host behaviour (standing still while game
// time is paused). Without a host it finishes at once.
#include "framework/actions/ExecutingAction.h"
#include "platform/engine/GameObject.h"

class WaitAction : public ExecutingAction {
public:
    WaitAction(engine::Behaviour* contextBehaviour, float time) : hostBehaviour_(contextBehaviour), time_(time) {}
    void Execute() override;

private:
    static engine::Routine WaitRoutine(std::shared_ptr<WaitAction> self);

    engine::Ref<engine::Behaviour> hostBehaviour_;
    float time_;
};
