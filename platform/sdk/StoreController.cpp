/*
 * Finds products by scanning the controller's own vector, where the first of several equal ids
 * wins and an unknown id gives nullptr, and passes purchases on to StoreService.
 */
#include "platform/sdk/StoreController.h"

#include "platform/sdk/StoreService.h"

namespace engine {

const StoreProduct* StoreController::WithID(const std::string& id) const {
    for (const auto& p : products_)
        if (p.id == id) return &p;
    return nullptr;
}

StoreProduct* StoreController::WithID(const std::string& id) {
    for (auto& p : products_)
        if (p.id == id) return &p;
    return nullptr;
}

void StoreController::InitiatePurchase(const std::string& productId) { StoreService::StartPurchase(*this, productId); }

}  // namespace engine
