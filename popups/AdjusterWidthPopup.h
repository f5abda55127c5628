#pragma once
// The frame widths of a reward popup for one, two and three rows, set in its template.
#include <map>

#include "platform/engine/Component.h"

class AdjusterWidthPopup : public engine::Behaviour {
public:
    int RewardOne = 0;
    int RewardTwo = 0;
    int RewardThree = 0;
    float Duration = 0.2f;

    // The width for that many rows; any other count, 0 included, gets the three-row width.
    int GetWidth(int amountRewards) const;

protected:
    void Awake() override;

private:
    std::map<int, int> size;
};
