/*
 * Raises the reward event when the player collects, then hides the popup. If the reward has
 * boosts, a one-time handler on Hided drops the booster afterwards.
 */
#include "popups/rewards/SecretBoxPopup.h"

#include "framework/SceneObjectUtility.h"
#include "framework/Utiltity/EventUtility.h"
#include "game_core/table/Collector.h"
#include "popups/AdjusterWidthPopup.h"
#include "popups/rewards/BoosterDrop.h"
#include "popups/ManualAdjustWidth.h"

void SecretBoxPopup::OnCreated() {
    RewardAnimatorPopup::OnCreated();
    if (auto* button = CollectButton.Get()) SceneObjectUtility::SetEventDelegate(button, [this] { OnClickCollect(); });
}

std::unique_ptr<IAdjuster> SecretBoxPopup::CreateAdjuster() {
    return std::make_unique<ManualAdjustWidth>(gameObject()->GetComponent<AdjusterWidthPopup>(), MainFrame.Get());
}

void SecretBoxPopup::OnClickCollect() {
    if (IsHiding() || !reward) return;  // paid once per showing
    Utiltity::EventUtility::Rise(SecretBoxReward, *reward);
    // Subscribed before Hide(), so the handler is in place whenever Hided is raised.
    if (reward->Boosts > 0)
        dropOnHided_ = Hided().Subscribe([this](IPopup* sender, PopupType type) { This_Hided(sender, type); });
    Hide();
}

void SecretBoxPopup::This_Hided(IPopup*, PopupType) {
    // Ends the subscription, so a later showing without boosts does not drop a booster.
    dropOnHided_.Reset();
    if (reward) BoosterDrop::Drop(reward->Booster, Tollgrove::Manager::Collector::GetPosition());
}
