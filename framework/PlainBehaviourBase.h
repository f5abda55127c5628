#pragma once
// Plain object hosted by a scene behaviour, which forwards creation, start and destruction to it
// and runs its routines.
#include "platform/engine/GameObject.h"

class Player;

class PlainBehaviourBase {
public:
    virtual ~PlainBehaviourBase() = default;
    virtual void OnCreated() {}
    virtual void OnDestroyed() {}
    virtual void OnStarted() {}
    virtual void SetUser(Player* user) { player = user; }

    void SetHost(engine::Behaviour* behaviour) { host = behaviour; }
    engine::RoutineHandle StartRoutine(engine::Routine routine);

protected:
    engine::Ref<engine::Behaviour> host;
    Player* player = nullptr;
};
