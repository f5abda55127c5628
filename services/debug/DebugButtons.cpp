/*
 * Switches its own object off at start, child buttons included.
 */
#include "services/debug/DebugButtons.h"

#include "platform/engine/GameObject.h"

void DebugButtons::Start() { gameObject()->SetActive(false); }
