/*
 * Joins a list of steps into one step. Outside links are kept on the last inner step, so finishing
 * it leads straight on to whatever follows. With no inner steps it acts as an empty step.
 */
#include "framework/actions/LinearMultyAction.h"

LinearMultyAction::LinearMultyAction(ExecutingActionList actions) {
    // Nulls go first, since the linking below dereferences each entry.
    std::erase(actions, nullptr);
    if (actions.empty()) return;
    for (size_t i = 0; i + 1 < actions.size(); ++i) actions[i]->SetNextAction(actions[i + 1]);
    firstAction_ = actions.front();
    lastAction_ = actions.back();
}

ExecutingActionList LinearMultyAction::NextActions() const {
    return lastAction_ ? lastAction_->NextActions() : ExecutingAction::NextActions();
}

void LinearMultyAction::SetNextActions(ExecutingActionList actions) {
    if (lastAction_) lastAction_->SetNextActions(std::move(actions));
    else ExecutingAction::SetNextActions(std::move(actions));
}

void LinearMultyAction::BreakConnections() {
    // Starting at the first step also cuts the links between the inner steps.
    if (firstAction_) firstAction_->BreakConnections();
    else ExecutingAction::BreakConnections();
}

void LinearMultyAction::Execute() {
    if (firstAction_) firstAction_->Execute();
    else InvokeNextActions();
}
