/*
 * Turns the JSON product catalog into a list of StoreProduct values. LoadDefault reads the text
 * resource and passes it to Parse, which reports an error when the outer shape is wrong but skips
 * a single entry with a missing id or unknown type, with a warning. A missing or broken resource
 * is logged and gives an empty catalog, so the caller receives a catalog object either way.
 */
#include "platform/sdk/StoreCatalog.h"

#include "platform/core/Log.h"
#include "platform/data/Json.h"
#include "platform/storage/Resources.h"

namespace engine {

namespace {
// Compares with the names from StoreProductTypeName, so the spelling, including case, must match
// exactly. A new product type has to be added to this list to be accepted.
std::optional<StoreProductType> ParseType(const std::string& name) {
    for (auto type : {StoreProductType::Consumable, StoreProductType::NonConsumable, StoreProductType::Subscription})
        if (StoreProductTypeName(type) == name) return type;
    return std::nullopt;
}
}  // namespace

StoreCatalog StoreCatalog::LoadDefault() {
    auto text = Resources::LoadText(RESOURCE);
    if (!text) {
        Log::Error(std::string("Store: the product catalog ") + RESOURCE + " is missing");
        return {};
    }
    std::string error;
    auto catalog = Parse(*text, error);
    if (!catalog) {
        Log::Error(std::string("Store: the product catalog ") + RESOURCE + " is broken: " + error);
        return {};
    }
    return *catalog;
}

std::optional<StoreCatalog> StoreCatalog::Parse(const std::string& text, std::string& error) {
    Json json;
    if (!ParseJson(text, json) || !json.is_object() || !json.contains("products") || !json["products"].is_array()) {
        error = "expected an object with a \"products\" array";
        return std::nullopt;
    }
    StoreCatalog catalog;
    for (const auto& entry : json["products"]) {
        if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_string() || entry["id"].get<std::string>().empty()) {
            Log::Warning("Store: a catalog entry without an id is left out");
            continue;
        }
        StoreProduct product;
        product.id = entry["id"].get<std::string>();
        // An entry without "type" becomes Consumable; a name that matches no type drops the entry.
        auto type = ParseType(entry.value("type", std::string("Consumable")));
        if (!type) {
            Log::Warning("Store: catalog product " + product.id + " has an unknown type and is left out");
            continue;
        }
        product.type = *type;
        // Pairs with an empty or missing part are ignored, and a store named twice keeps the last
        // id.
        if (auto ids = entry.find("storeIds"); ids != entry.end() && ids->is_array())
            for (const auto& pair : *ids)
                if (pair.is_object() && pair.value("store", "") != "" && pair.value("id", "") != "")
                    product.storeIds[pair["store"].get<std::string>()] = pair["id"].get<std::string>();
        // A price of 0 is accepted; a negative or non-numeric one leaves the product's default in
        // place.
        if (auto price = entry.find("price"); price != entry.end() && price->is_number() && price->get<double>() >= 0)
            product.simulatedPrice = price->get<double>();
        if (auto currency = entry.find("currency"); currency != entry.end() && currency->is_string())
            product.simulatedCurrency = currency->get<std::string>();
        catalog.products.push_back(std::move(product));
    }
    return catalog;
}

}  // namespace engine
