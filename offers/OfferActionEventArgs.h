#pragma once
// The one result of an offer action; a success is UserAction 1 and Converted 1.
#include <optional>

#include "offers/ProductInfo.h"
#include "platform/data/Json.h"

class OfferActionEventArgs {
public:
    int Converted = 0;
    std::optional<ProductInfo> Product;
    // A JSON object of reward entries ("Coins", "GoldBars", ...), or null for none.
    engine::Json Reward;
    int UserAction = 0;
    // A rewarded video closed before its end: the flow ends instead of trying the next offer.
    bool UserSkipAd = false;

    OfferActionEventArgs(engine::Json reward, int userAction, int converted, bool userSkipAd,
                         std::optional<ProductInfo> product)
        : Converted(converted), Product(std::move(product)), Reward(std::move(reward)), UserAction(userAction),
          UserSkipAd(userSkipAd) {}

    bool Succesfull() const { return UserAction == 1 && Converted == 1; }
};
