/*
 * Supplies the adjuster, built from the object's AdjusterWidthPopup and the main frame.
 */
#include "store/PurchaseConfirmationPopup.h"

#include "popups/AdjusterWidthPopup.h"
#include "popups/ManualAdjustWidth.h"

std::unique_ptr<IAdjuster> PurchaseConfirmationPopup::CreateAdjuster() {
    return std::make_unique<ManualAdjustWidth>(gameObject()->GetComponent<AdjusterWidthPopup>(), MainFrame.Get());
}
