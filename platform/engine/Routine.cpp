/*
 * Turns each co_await in a routine into a record of what it waits for. An await_transform overload
 * fills the promise's wait and returns an awaiter that suspends, and RoutineScheduler later reads
 * that record to pick the moment to resume. An awaited routine becomes the promise's child, so
 * destroying the outer frame destroys the chain below it.
 */
#include "platform/engine/Routine.h"

#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/Time.h"

namespace engine::detail {

Routine RoutinePromise::get_return_object() { return Routine(RoutineHandleT::from_promise(*this)); }

RoutinePromise::~RoutinePromise() {
    if (child) child.destroy();
}

void RoutinePromise::setWait(WaitKind kind) {
    // Starts from a fresh record so an old target time or predicate can't carry over into this
    // wait.
    wait = Wait{};
    wait.kind = kind;
    wait.setFrame = Time::FrameCount();
    wait.setFixedStep = Time::FixedStepCount();
}

RoutinePromise::Suspend RoutinePromise::await_transform(NextFrame) {
    setWait(WaitKind::NextFrame);
    return {};
}
RoutinePromise::Suspend RoutinePromise::await_transform(EndOfFrame) {
    setWait(WaitKind::EndOfFrame);
    return {};
}
RoutinePromise::Suspend RoutinePromise::await_transform(FixedStep) {
    setWait(WaitKind::FixedStep);
    return {};
}
RoutinePromise::Suspend RoutinePromise::await_transform(WaitForSeconds w) {
    setWait(WaitKind::GameTime);
    // At game time 2.0, a wait of 0.5 sets until to 2.5.
    wait.until = Time::GameTime() + w.seconds;
    return {};
}
RoutinePromise::Suspend RoutinePromise::await_transform(WaitForSecondsRealtime w) {
    setWait(WaitKind::RealTime);
    wait.until = Time::RealtimeSinceStartup() + w.seconds;
    return {};
}
RoutinePromise::Suspend RoutinePromise::await_transform(WaitUntil w) {
    setWait(WaitKind::Until);
    wait.predicate = std::move(w.predicate);
    return {};
}
RoutinePromise::Suspend RoutinePromise::await_transform(WaitWhile w) {
    setWait(WaitKind::Until);
    wait.predicate = [p = std::move(w.predicate)] { return !p(); };
    return {};
}
RoutinePromise::Suspend RoutinePromise::await_transform(Routine&& r) {
    setWait(WaitKind::Child);
    if (child) child.destroy();
    // Release empties r, so its destructor leaves alone the frame the promise now owns.
    child = r.Release();
    return {};
}

}  // namespace engine::detail

namespace engine {

bool RoutineHandle::IsRunning() const { return id_ != 0 && RoutineScheduler::Instance().IsRunning(id_); }

}  // namespace engine
