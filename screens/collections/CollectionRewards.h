#pragma once
// What the collections grant (a completed puzzle, traded amulets) is shown in the video-reward
// popup, whose collect button (or back key) pays it.
#include <string>

#include "popups/rewards/Reward.h"

class RewardOfVideo;

class CollectionRewards {
public:
    // On top of the collections popup, without the queue, with its show sound. With no popup to
    // show it, the reward is paid at once and nullptr is answered.
    static RewardOfVideo* Show(const Tollgrove::Popups::Reward& reward, const std::string& sound);
};
