#pragma once
// Pays what the collections grant (a completed puzzle, traded amulets) at the moment it is
// granted, and shows it: the popup only tells, so dismissing it loses nothing.
#include <string>

#include "popups/Reward.h"

class CollectionRewards {
public:
    static void Pay(const Tollgrove::Popups::Reward& reward);
    // Pays, then shows what was paid on top of the collections popup, with the sound.
    static void PayAndShow(const Tollgrove::Popups::Reward& reward, const std::string& header, const std::string& sound);
    static std::string Describe(const Tollgrove::Popups::Reward& reward);
};
