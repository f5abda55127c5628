#pragma once
// One step to run later, handed over by whoever knows what it does.
class IExecutor {
public:
    virtual ~IExecutor() = default;
    virtual void Execute() = 0;
};
