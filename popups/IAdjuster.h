#pragma once
// Fits a reward popup's frame to the number of reward rows it shows.
class IAdjuster {
public:
    virtual ~IAdjuster() = default;
    virtual void ShowAfter() = 0;
    virtual void HideAfter() = 0;
    virtual void Hided() = 0;
    virtual void SetRewards(int amount) = 0;
};
