#pragma once
// The adjuster that does nothing but keep the row count; the others build on it.
#include "popups/IAdjuster.h"

class Adjuster : public IAdjuster {
public:
    void ShowAfter() override {}
    void HideAfter() override {}
    void Hided() override {}
    void SetRewards(int amount) final { rewards = amount; }

protected:
    int GetRewards() const { return rewards; }

private:
    int rewards = 0;
};
