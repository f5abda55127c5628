#pragma once
// Test driver behind --autoplay: presses and releases the mouse at random points of the table's
// drop zone, so the taps go the player's way (touch routing, the world ray, the tap zone). On the
// lobby it enters the highest unlocked room by pressing that portal's play button.

class Autoplay {
public:
    static void Install(double tapsPerSecond, unsigned long long seed);
};
