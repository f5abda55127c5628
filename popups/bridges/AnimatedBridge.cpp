/*
 * Looks the target up again on each enabling, before the first Apply.
 */
#include "popups/bridges/AnimatedBridge.h"

void AnimatedBridge::OnEnable() {
    FindTarget();
    Apply();
}

void AnimatedBridge::LateUpdate() { Apply(); }
