/*
 * Showing the popup also reports a soft store opening to analytics.
 */
#include "screens/BoostsPopup.h"

#include "services/Analytic.h"

void BoostsPopup::Show() {
    AnimatorPopup::Show();
    Analytic::StoreOpened(StoreType::Soft);
}
