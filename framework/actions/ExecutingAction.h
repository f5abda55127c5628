#pragma once
// A chain step: Execute starts it; when its work has finished (maybe frames later) it executes its
// next steps. A step that fails breaks its links instead, so nothing behind it runs.
#include <memory>
#include <vector>

class ExecutingAction;
using ExecutingActionPtr = std::shared_ptr<ExecutingAction>;
using ExecutingActionList = std::vector<ExecutingActionPtr>;

class ExecutingAction : public std::enable_shared_from_this<ExecutingAction> {
public:
    class EmptyExecutingAction;

    virtual ~ExecutingAction() = default;

    // The steps that run when this one finishes; empty means none.
    virtual ExecutingActionList NextActions() const { return nextActions_; }
    virtual void SetNextActions(ExecutingActionList actions) { nextActions_ = std::move(actions); }
    // Unlinks the whole tail behind this step.
    virtual void BreakConnections();
    virtual void Execute() = 0;

    // A new step that only runs its next steps.
    static ExecutingActionPtr Empty();

    // The first next step, or none.
    ExecutingActionPtr NextAction() const;
    // Makes the given step the only next one (through SetNextActions, so chains pass it on).
    void SetNextAction(ExecutingActionPtr action);

protected:
    // Derived steps call this once their work has finished.
    void InvokeNextActions();

private:
    ExecutingActionList nextActions_;
};

class ExecutingAction::EmptyExecutingAction : public ExecutingAction {
public:
    void Execute() override { InvokeNextActions(); }
};
