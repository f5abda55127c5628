#pragma once
// An interstitial or the rewarded video was closed.
class AdClosedEventArgs {
public:
    // The player left the application through the ad.
    bool WasClick = false;
    // A rewarded video closed before it earned its reward (never for interstitials).
    bool WasTerminated = false;
};
