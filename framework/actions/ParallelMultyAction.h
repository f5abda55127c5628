#pragma once
// Steps started together; the group's next steps run when the last of them has finished.
// A group of no steps finishes at once.
#include <memory>

#include "framework/actions/CounterAction.h"

class ParallelMultyAction : public ExecutingAction {
public:
    explicit ParallelMultyAction(ExecutingActionList actions);

    ExecutingActionList NextActions() const override;
    void SetNextActions(ExecutingActionList actions) override;
    void Execute() override;

private:
    ExecutingActionList firstActions_;
    std::shared_ptr<CounterAction> lastAction_;
};
