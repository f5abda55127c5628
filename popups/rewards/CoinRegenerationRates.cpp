/*
 * Copies the three numbers into their labels, skipping a label that is not set, and then starts
 * the normal popup showing with the texts already in place.
 */
#include "popups/rewards/CoinRegenerationRates.h"

#include <string>

#include "platform/ui/UILabel.h"

namespace {
void Write(const engine::Ref<engine::UILabel>& label, int value) {
    if (auto* l = label.Get()) l->SetText(std::to_string(value));
}
}  // namespace

void CoinRegenerationRates::Show() {
    Write(OnlineLimitLabel, OnlineLimit);
    Write(OfflineLimitLabel, OfflineLimit);
    Write(CoinRegenLimitLabel, CoinRegenLimit);
    AnimatorPopup::Show();
}
