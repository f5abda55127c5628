/*
 * Turns the action names of an offer view into action objects, giving each the ad, product and
 * reward data held at that moment. The setters must therefore run before GetAction.
 */
#include "offers/ActionsFactory.h"

std::unique_ptr<OfferPopupAction> ActionsFactory::GetAction(const Offers::ActionData& data,
                                                            const OfferPopupAction::Elements& elements) {
    const std::string& name = data.name;
    if (name == "Close") return std::make_unique<CloseAction>(data, elements);
    if (name == "Confirm") return std::make_unique<ConfirmAction>(data, elements, reward, paidProduct);
    if (name == "BuyCoins") {
        // Each "BuyCoins" takes the next pack, so the order of the calls decides which button
        // sells what. With two packs, the third request gets null.
        if (currentProductIndex >= currentProducts.size()) return nullptr;
        return std::make_unique<BuyCoinsAction>(data, elements, currentProducts[currentProductIndex++]);
    }
    if (name == "Interstitial")
        return std::make_unique<InterstitialAdAction>(data, adProvider, adPlacement, start, stop, AdTimeOutSeconds);
    if (name == "RewardedVideo")
        return std::make_unique<RewardedVideoAdAction>(data, elements, adProvider, network, adPlacement, reward, start,
                                                       stop, AdTimeOutSeconds);
    if (name == "OfferWall") return std::make_unique<OfferWallAdAction>(data, adProvider, adPlacement);
    return nullptr;
}

void ActionsFactory::SetAdProvider(IAdProvider* provider, std::string adNetwork, std::string placement) {
    adProvider = provider;
    network = std::move(adNetwork);
    adPlacement = std::move(placement);
}

// A new list starts again at its first pack, even if the previous one was not used up.
void ActionsFactory::SetProducts(std::vector<ProductInfo> products) {
    currentProducts = std::move(products);
    currentProductIndex = 0;
}
