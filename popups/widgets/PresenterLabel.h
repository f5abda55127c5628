#pragma once
// A label showing a count that belongs to one prize kind; the collections screen refreshes it.
#include "game_core/catalog/Present.h"
#include "popups/widgets/Label.h"

class PresenterLabel : public Label {
public:
    Tollgrove::Store::Present Present;

    void UpdateValue() { SetValueWithUI(GetAmount()); }

protected:
    virtual int GetAmount() const { return 0; }
};
