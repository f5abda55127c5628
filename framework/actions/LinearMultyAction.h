#pragma once
// Steps run one after the other; steps attached to the chain run after its last step.
// A chain of no steps behaves like ExecutingAction::Empty.
#include "framework/actions/ExecutingAction.h"

class LinearMultyAction : public ExecutingAction {
public:
    explicit LinearMultyAction(ExecutingActionList actions);

    ExecutingActionList NextActions() const override;
    void SetNextActions(ExecutingActionList actions) override;
    void BreakConnections() override;
    void Execute() override;

private:
    ExecutingActionPtr firstAction_;
    ExecutingActionPtr lastAction_;
};
