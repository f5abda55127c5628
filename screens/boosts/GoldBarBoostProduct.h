#pragma once
// The boosts popup's gold-bar entry: opens the shop over the popup instead of buying.
#include "screens/boosts/BoostProduct.h"

class GoldBarBoostProduct : public BoostProduct {
public:
    void Click() override;
};
