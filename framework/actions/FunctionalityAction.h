#pragma once
// A step that calls a function and then runs its next steps.
#include <functional>

#include "framework/actions/ExecutingAction.h"

class FunctionalityAction : public ExecutingAction {
public:
    explicit FunctionalityAction(std::function<void()> function) : function_(std::move(function)) {}
    void Execute() override;

private:
    std::function<void()> function_;
};
