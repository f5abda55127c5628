/*
 * Counts before comparing, so a Count of 1 or less passes at once.
 */
#include "framework/actions/CounterAction.h"

void CounterAction::Execute() {
    ++executionTimes_;
    if (executionTimes_ >= Count) InvokeNextActions();
}
