/*
 * Calls the function synchronously; if it throws, the next steps don't run.
 */
#include "framework/actions/FunctionalityAction.h"

void FunctionalityAction::Execute() {
    if (function_) function_();
    InvokeNextActions();
}
