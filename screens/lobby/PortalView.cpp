/*
 * Swaps the bright and dimmed objects, skipping a reference that is unset.
 */
#include "screens/lobby/PortalView.h"

#include "platform/engine/GameObject.h"

void PortalView::SetEnabledState(bool value) {
    if (auto* on = EnabledView.Get()) on->SetActive(value);
    if (auto* off = DisabledView.Get()) off->SetActive(!value);
}
