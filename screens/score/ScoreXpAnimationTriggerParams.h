#pragma once
// The experience an XP coin brings when its popup beside the table reaches the HUD.
class ScoreXpAnimationTriggerParams {
public:
    int Amount = 0;
    explicit ScoreXpAnimationTriggerParams(int amount) : Amount(amount) {}
};
