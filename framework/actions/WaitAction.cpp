/*
 * Delays the next actions by a timed routine on the host behaviour; the routine holds a shared
 * pointer to the step, so the step outlives the wait.
 */
#include "framework/actions/WaitAction.h"

void WaitAction::Execute() {
    engine::Behaviour* host = hostBehaviour_.Get();
    if (!host) {
        InvokeNextActions();
        return;
    }
    host->StartRoutine(WaitRoutine(std::static_pointer_cast<WaitAction>(shared_from_this())));
}

engine::Routine WaitAction::WaitRoutine(std::shared_ptr<WaitAction> self) {
    co_await engine::WaitForSeconds(self->time_);
    self->InvokeNextActions();
}
