#pragma once
// Greets a returning player with the coins that regenerated while the game was away and credits
// them once it has hidden, whichever way it was closed; offers a video (when one can be shown) or
// the shop, and the regeneration numbers as a tip.
#include "popups/AnimatorPopup.h"
#include "popups/rewards/Reward.h"

#include "offers/ScenarioLocation.h"
#include "platform/ui/UILabel.h"

class OffersManager;

class WelcomePopup : public AnimatorPopup {
public:
    static constexpr ScenarioLocation LOCATION = ScenarioLocation::WelcomePopupFreeCoins;

    // Raised after hiding when the count is above 0.
    inline static engine::Event<const Tollgrove::Popups::Reward&> CollectRegenCoins;

    // Set in the template.
    engine::Ref<engine::GameObject> earnedMessage;
    engine::Ref<engine::GameObject> regenLimitReachedMessage;
    engine::Ref<engine::UILabel> CoinsCounterLabel;
    engine::Ref<engine::UILabel> FreeCoinsLabel;
    engine::Ref<engine::UIButton> ShopButton;
    engine::Ref<engine::UIButton> ShowTipButton;
    engine::Ref<engine::UIButton> WatchVideoButton;

    PopupType GetPopupType() const override { return PopupType::Welcome; }
    // The count of regenerated coins; before showing.
    void Initialize(int generatedCoins);
    using AnimatorPopup::Initialize;
    int Coins() const { return coins; }

    void OnClickWatchVideo();
    void OnClickShop();
    void OnClickShowTip();

protected:
    void OnCreated() override;
    void HideAnimationFinished() override;

private:
    int coins = 0;
    engine::Ref<OffersManager> offersManager;
};
