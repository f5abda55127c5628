/*
 * Runs a routine on the host behaviour and then the next actions, by wrapping it in a second
 * routine that awaits it. With no live host or no valid routine it goes straight to the next
 * actions.
 */
#include "framework/actions/RoutineAction.h"

RoutineAction::RoutineAction(engine::Behaviour* host, engine::Routine routine)
    : host_(host), routine_(std::move(routine)) {}

RoutineAction::RoutineAction(engine::Behaviour* host, RoutineFactory factory)
    : host_(host), factory_(std::move(factory)) {}

RoutineAction::RoutineAction(engine::Behaviour* host) : host_(host) {}

void RoutineAction::Execute() {
    engine::Behaviour* host = host_.Get();
    // The factory wins when there is one. Otherwise the stored routine is moved out, which is why
    // it serves a single execution.
    engine::Routine routine = factory_ ? factory_() : std::move(routine_);
    if (!host || !routine.Valid()) {
        InvokeNextActions();
        return;
    }
    // The step must already be owned by a shared_ptr here, or shared_from_this has nothing to
    // share.
    auto self = std::static_pointer_cast<RoutineAction>(shared_from_this());
    host->StartRoutine(RunThenContinue(std::move(self), std::move(routine)));
}

engine::Routine RoutineAction::RunThenContinue(std::shared_ptr<RoutineAction> self, engine::Routine routine) {
    // The step keeps itself alive while it waits, so a caller may drop its handle after Execute.
    co_await std::move(routine);
    self->InvokeNextActions();
}
