#pragma once
// Why coins were added.
enum class SourceNewCoins {
    ElapsedTime = 0,  // regeneration
    GotObject = 1,    // an object collected
    Reward = 2,       // a reward or purchase
    CheatPanel = 3,   // a balance set from outside; the amount is the new balance
};
