/*
 * Deactivates its own game object on start, hiding it at first.
 */
#include "services/DebugButtons.h"

#include "platform/engine/GameObject.h"

void DebugButtons::Start() { gameObject()->SetActive(false); }
