#pragma once
// A step that runs a routine on a host behaviour and finishes when the routine has run to its end.
// Without a host (or routine) it finishes at once; when the host is destroyed first it never does.
#include <functional>

#include "framework/actions/ExecutingAction.h"
#include "platform/engine/GameObject.h"

class RoutineAction : public ExecutingAction {
public:
    using RoutineFactory = std::function<engine::Routine()>;

    // The routine runs once; a later execution finds it used up and finishes at once.
    RoutineAction(engine::Behaviour* host, engine::Routine routine);
    // A fresh routine from the factory at every execution.
    RoutineAction(engine::Behaviour* host, RoutineFactory factory);
    explicit RoutineAction(engine::Behaviour* host);

    void Execute() override;

private:
    static engine::Routine RunThenContinue(std::shared_ptr<RoutineAction> self, engine::Routine routine);

    engine::Ref<engine::Behaviour> host_;
    RoutineFactory factory_;
    engine::Routine routine_;
};
