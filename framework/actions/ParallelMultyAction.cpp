/*
 * Starts its steps side by side and joins them on one counter, built with the number of steps and
 * set as each step's next action. Whatever follows the group is attached to that counter, so it
 * also serves an empty group.
 */
#include "framework/actions/ParallelMultyAction.h"

ParallelMultyAction::ParallelMultyAction(ExecutingActionList actions) : firstActions_(std::move(actions)) {
    // Nulls go before the count is taken; a counted null would never report back and the group
    // would never finish.
    std::erase(firstActions_, nullptr);
    lastAction_ = std::make_shared<CounterAction>(static_cast<int>(firstActions_.size()));
    for (const ExecutingActionPtr& action : firstActions_) action->SetNextAction(lastAction_);
}

ExecutingActionList ParallelMultyAction::NextActions() const { return lastAction_->NextActions(); }

void ParallelMultyAction::SetNextActions(ExecutingActionList actions) { lastAction_->SetNextActions(std::move(actions)); }

void ParallelMultyAction::Execute() {
    if (firstActions_.empty()) {
        lastAction_->Execute();
        return;
    }
    // The copy keeps the list and its steps alive if running one of them releases this group.
    ExecutingActionList actions = firstActions_;
    for (const ExecutingActionPtr& action : actions) action->Execute();
}
