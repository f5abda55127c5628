#pragma once
// A deferred step: the HUD's prizes button runs it when the landing of what flew to it ends.
class IExecutor {
public:
    virtual ~IExecutor() = default;
    virtual void Execute() = 0;
};
