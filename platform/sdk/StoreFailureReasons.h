/*
 * Names the reasons for which the store can fail to start or to sell, and turns each into the text
 * that StoreService puts in its purchase records. The two StoreFailureName overloads are told
 * apart by their enum type, so PurchasingUnavailable can exist in both enums.
 */
#pragma once
// Why the in-app store could not start, or could not complete a purchase.
#include <string_view>

namespace engine {

enum class StoreInitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

enum class StorePurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown
};

constexpr std::string_view StoreFailureName(StoreInitializationFailureReason reason) {
    switch (reason) {
        case StoreInitializationFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
        case StoreInitializationFailureReason::NoProductsAvailable: return "NoProductsAvailable";
        case StoreInitializationFailureReason::AppNotKnown: return "AppNotKnown";
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new reason has no case.
    return "Unknown";
}

constexpr std::string_view StoreFailureName(StorePurchaseFailureReason reason) {
    switch (reason) {
        case StorePurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
        case StorePurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
        case StorePurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
        case StorePurchaseFailureReason::SignatureInvalid: return "SignatureInvalid";
        case StorePurchaseFailureReason::UserCancelled: return "UserCancelled";
        case StorePurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
        case StorePurchaseFailureReason::DuplicateTransaction: return "DuplicateTransaction";
        case StorePurchaseFailureReason::Unknown: return "Unknown";
    }
    // The same text as the Unknown enumerator, so a record does not tell the two apart.
    return "Unknown";
}

}  // namespace engine
