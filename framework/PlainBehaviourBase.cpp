/*
 * Passes a routine to the host, or returns an empty handle when no host is alive.
 */
#include "framework/PlainBehaviourBase.h"

engine::RoutineHandle PlainBehaviourBase::StartRoutine(engine::Routine routine) {
    if (!host) return {};
    return host->StartRoutine(std::move(routine));
}
