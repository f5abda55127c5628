#include "framework/actions/ExecutingAction.h"

ExecutingActionPtr ExecutingAction::Empty() { return std::make_shared<EmptyExecutingAction>(); }

ExecutingActionPtr ExecutingAction::NextAction() const {
    ExecutingActionList next = NextActions();
    return next.empty() ? nullptr : next.front();
}

void ExecutingAction::SetNextAction(ExecutingActionPtr action) { SetNextActions({std::move(action)}); }

void ExecutingAction::InvokeNextActions() {
    // A copy, so a step that relinks or breaks this one while running doesn't disturb the walk.
    ExecutingActionList next = NextActions();
    for (const ExecutingActionPtr& action : next)
        if (action) action->Execute();
}

void ExecutingAction::BreakConnections() {
    // Unlink first, then walk: a chain that loops back on itself still ends.
    ExecutingActionList next = NextActions();
    if (next.empty()) return;
    SetNextActions({});
    for (const ExecutingActionPtr& action : next)
        if (action) action->BreakConnections();
}
