/*
 * Switches its own object off when on, and on when off.
 */
#include "services/debug/ViewCoins.h"

#include "platform/engine/GameObject.h"

void ViewCoins::Show() { gameObject()->SetActive(!gameObject()->ActiveSelf()); }
