#pragma once
// The player's count of collected prizes of the label's category and colour.
#include "popups/widgets/PresenterLabel.h"

class PrizePresenterLabel : public PresenterLabel {
protected:
    int GetAmount() const override;
};
