#pragma once
// An offer wall was closed.
class OfferWallClosedEventArgs {
public:
    int RewardCoins = 0;
};
