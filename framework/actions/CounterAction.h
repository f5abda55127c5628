#pragma once
// Runs its next steps once it has been executed Count times, and at every execution after that.
#include "framework/actions/ExecutingAction.h"

class CounterAction : public ExecutingAction {
public:
    explicit CounterAction(int count) : Count(count) {}
    void Execute() override;

    int Count;

private:
    int executionTimes_ = 0;
};
