/*
 * Spawns the reward popup and gives it the reward and sound before ShowOnTop, so both are in place
 * when showing starts. A popup of another type fails the cast and counts as none.
 */
#include "screens/collections/CollectionRewards.h"

#include "popups/PopupsManager.h"
#include "popups/rewards/RewardOfVideo.h"

RewardOfVideo* CollectionRewards::Show(const Tollgrove::Popups::Reward& reward, const std::string& sound) {
    PopupsManager* manager = PopupsManager::Instance();
    auto* popup = manager ? dynamic_cast<RewardOfVideo*>(manager->Spawn(Tollgrove::Enums::PopupType::RewardOfVideo)) : nullptr;
    if (!popup) {
        RewardOfVideo::CollectReward(reward);  // nothing to press: paid all the same
        return nullptr;
    }
    popup->SetReward(reward);
    popup->SoundShow = sound;
    manager->ShowOnTop(popup, false);
    return popup;
}
