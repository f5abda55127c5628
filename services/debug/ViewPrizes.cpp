/*
 * Each call flips the object's own active flag.
 */
#include "services/debug/ViewPrizes.h"

#include "platform/engine/GameObject.h"

void ViewPrizes::Show() { gameObject()->SetActive(!gameObject()->ActiveSelf()); }
