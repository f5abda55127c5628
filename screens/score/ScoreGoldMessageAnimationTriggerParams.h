#pragma once
// The gold bars a flying gold-bar message brings when it reaches the counter.
class ScoreGoldMessageAnimationTriggerParams {
public:
    int Amount = 0;
    explicit ScoreGoldMessageAnimationTriggerParams(int amount) : Amount(amount) {}
};
