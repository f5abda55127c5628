#pragma once
// Runs started routines: resumes each when its wait is over, in the frame phase the wait belongs to.
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace engine {

class RoutineScheduler {
public:
    static RoutineScheduler& Instance();

    RoutineHandle Start(Behaviour* host, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopAll(const Behaviour* host);
    bool IsRunning(long long id) const;

    // Frame phases.
    void ResumeFrameWaits();   // after Update: next frame, game/real time, predicates
    void ResumeFixedWaits();   // after each physics step
    void ResumeEndOfFrame();   // after rendering
    void Clear();              // destroys every routine (engine reset)
    size_t Count() const;

private:
    struct Chain {
        long long id = 0;
        detail::RoutineHandleT root;
        Ref<Behaviour> host;
        const Behaviour* hostKey = nullptr;
        bool running = false;     // being resumed right now (possibly re-entrantly)
        bool cancelled = false;
        bool finished = false;
    };

    void Step(Chain& chain);           // resumes the innermost routine and settles the chain
    static detail::RoutineHandleT Innermost(detail::RoutineHandleT h);
    bool Ready(const Chain& chain, detail::WaitKind phase) const;
    void Resume(detail::WaitKind phase);
    void Finish(Chain& chain);
    void Compact();

    std::vector<std::unique_ptr<Chain>> chains_;
    std::unordered_map<long long, Chain*> byId_;
    long long nextId_ = 1;
    int depth_ = 0;  // nesting of Resume loops, so compaction waits until the outermost ends
};

}  // namespace engine
