#pragma once
// Makes the actions of one offer view; holds the ad provider, the priced packs and the reward of
// the offer being shown.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "offers/OfferActions.h"

class ActionsFactory {
public:
    ActionsFactory(RoutineStarter start, RoutineStopper stop, float adTimeOutSeconds)
        : start(std::move(start)), stop(std::move(stop)), AdTimeOutSeconds(adTimeOutSeconds) {}

    // None for an unknown name, or for a "BuyCoins" beyond the offer's packs.
    std::unique_ptr<OfferPopupAction> GetAction(const Offers::ActionData& data, const OfferPopupAction::Elements& elements);
    void SetAdProvider(IAdProvider* provider, std::string adNetwork, std::string placement);
    void SetProducts(std::vector<ProductInfo> products);
    void SetReward(engine::Json value) { reward = std::move(value); }
    const engine::Json& Reward() const { return reward; }
    // The product a confirmation view's reward was bought with, if any.
    void SetPaidProduct(std::optional<std::string> productId) { paidProduct = std::move(productId); }

private:
    RoutineStarter start;
    RoutineStopper stop;
    IAdProvider* adProvider = nullptr;
    size_t currentProductIndex = 0;
    std::vector<ProductInfo> currentProducts;
    engine::Json reward;
    std::string adPlacement;
    std::string network;
    std::optional<std::string> paidProduct;

public:
    float AdTimeOutSeconds;
};
