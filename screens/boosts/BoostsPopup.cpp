/*
 * Reports the soft-currency store as opened on each showing.
 */
#include "screens/boosts/BoostsPopup.h"

#include "services/analytics/Analytic.h"

void BoostsPopup::Show() {
    AnimatorPopup::Show();
    Analytic::StoreOpened(StoreType::Soft);
}
