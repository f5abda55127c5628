/*
 * Shows a level's reward and pays it through the RewardCollected event, doubled if the player
 * watches a video. Reward keeps a clone of the record in prev, which the later steps read.
 * OnCollect either pays prev at once or opens the doubling popup, whose Finished event settles the
 * amount; both ways end in CollectReward, which hides this popup. Once hidden inside a room, it
 * drops the bonus booster on the table and clears prev.
 */
#include "popups/greetings/LevelUpPopup.h"

#include <string>

#include "framework/SceneObjectUtility.h"
#include "framework/startup/ScenesManager.h"
#include "framework/Utiltity/EventUtility.h"
#include "offers/OffersManager.h"
#include "popups/AnimationAdjustWidth.h"
#include "popups/rewards/BoosterDrop.h"
#include "popups/rewards/DoubleYourRewardPopup.h"
#include "popups/PopupsManager.h"

void LevelUpPopup::OnCreated() {
    RewardAnimatorPopup::OnCreated();
    SceneObjectUtility::SetEventDelegate(CollectButton.Get(), [this] { OnCollect(); });
}

void LevelUpPopup::Start() {
    hided_ = Hided().Subscribe([this](IPopup* sender, PopupType type) { This_Hided(sender, type); });
    offersManager = OffersManager::Instance();
}

std::unique_ptr<IAdjuster> LevelUpPopup::CreateAdjuster() {
    auto adjuster = std::make_unique<AnimationAdjustWidth>(this);
    adjuster->AddShowAnimation(1, ShowOneAnimation);
    adjuster->AddShowAnimation(2, ShowTwoAnimation);
    adjuster->AddShowAnimation(3, ShowThreeAnimation);
    adjuster->AddHideAnimation(1, HideOneAnimation);
    adjuster->AddHideAnimation(2, HideTwoAnimation);
    adjuster->AddHideAnimation(3, HideThreeAnimation);
    return adjuster;
}

void LevelUpPopup::Reward(const LevelUp& cur, int newLevel) {
    if (auto* label = Level.Get()) label->SetText(std::to_string(newLevel));
    // One booster of the bonus kind; the record's boosts and experience are not shown.
    SetReward(Tollgrove::Popups::Reward(cur.Coin, cur.Gold, 1, cur.Bonus));
    // The clone keeps the fields that are not shown, which are still paid out on collecting.
    prev = cur.Clone();
}

void LevelUpPopup::OnCollect() {
    if (IsHiding()) return;
    // Falls back to the instance when Start has not yet stored the manager or the stored one is
    // gone.
    OffersManager* offers = offersManager ? offersManager.Get() : OffersManager::Instance();
    if (!offers || !offers->CanShowOffer(ScenarioLocation::LevelUpDoubleReward)) {
        if (offers) offers->EnterToOfferLocation(ScenarioLocation::LevelUpInterstitial);
        CollectReward(prev);
        return;
    }
    OfferDouble();
}

void LevelUpPopup::OfferDouble() {
    auto* popups = PopupsManager::Instance();
    // The cast gives null both when nothing was spawned and when the popup is of another class.
    auto* doubler = popups ? dynamic_cast<DoubleYourRewardPopup*>(popups->Spawn(PopupType::DoubleYourReward)) : nullptr;
    if (!doubler) {
        CollectReward(prev);  // no way to double it: paid once, at once
        return;
    }
    doubler->Initialize(ScenarioLocation::LevelUpDoubleReward);
    // Subscribed before the popup is shown, so its result cannot be missed; this popup stays open
    // until then.
    doubleFinished_ = doubler->Finished.Subscribe([this](bool watched) { DoubleYourRewardPopup_Finished(watched); });
    popups->ShowOnTop(doubler, false);
}

void LevelUpPopup::DoubleYourRewardPopup_Finished(bool isUserWatchVideo) {
    // Dropping the subscription keeps a repeated Finished from paying again.
    doubleFinished_.Reset();
    if (!prev) return;
    if (!isUserWatchVideo) {
        CollectReward(prev);
        return;
    }
    // Doubles a clone and leaves prev alone: 500 coins and 2 gold are paid as 1000 and 4. Bonus is
    // not doubled, and This_Hided takes it from prev.
    auto doubled = prev->Clone();
    doubled->Xp = prev->Xp * 2;
    doubled->Coin = prev->Coin * 2;
    doubled->Gold = prev->Gold * 2;
    doubled->Boost = prev->Boost * 2;
    CollectReward(doubled);
}

void LevelUpPopup::CollectReward(const std::shared_ptr<LevelUp>& levelUpReward) {
    // The event is raised before hiding; with no stored reward the popup only hides.
    if (levelUpReward) Utiltity::EventUtility::Rise(RewardCollected, *levelUpReward);
    Hide();
}

void LevelUpPopup::This_Hided(IPopup*, PopupType type) {
    if (type != PopupType::LevelUp || !prev) return;
    auto* scenes = ScenesManager::Instance();
    if (!scenes || !scenes->IsGame()) return;  // kept until the next Reward outside a room
    BoosterDrop::DropOnTable(prev->Bonus);
    // Cleared after the drop, so hiding the popup again drops nothing until Reward sets a new
    // record.
    prev.reset();
}
