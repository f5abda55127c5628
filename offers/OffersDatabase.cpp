/*
 * Passes the offers engine's calls on to the statistics database, converting conditions and offer
 * items into the database's own plain records on the way.
 */
#include "offers/OffersDatabase.h"

#include "services/Database.h"

namespace {
// An absent query or operator is handed over as empty text; the value goes through unchanged.
Database::Condition ToCondition(const ConditionItem& item) {
    return {item.query.value_or(""), item.op.value_or(""), item.value};
}
}  // namespace

bool OffersDatabase::CheckOfferCondition(const ConditionItem& condition) {
    return database_.CheckOfferCondition(ToCondition(condition));
}

bool OffersDatabase::IsQueriesListAllowed(const std::vector<ConditionItem>& conditions) {
    std::vector<Database::Condition> converted;
    converted.reserve(conditions.size());
    for (const auto& c : conditions) converted.push_back(ToCondition(c));
    return database_.IsQueriesListAllowed(converted);
}

void OffersDatabase::RecordOfferShow(const OfferItem& offerItem, ScenarioLocation location, const ProductInfo* product,
                                     long long gameBalance, int userAction, int converted) {
    Database::OfferRecord record{offerItem.Id, offerItem.Sequence, offerItem.Category, offerItem.CategoryType};
    // Both no product and a product without a store id are recorded as no product.
    std::optional<std::string> realProduct = product ? product->real_product_is : std::nullopt;
    database_.RecordOfferShow(record, location, realProduct, gameBalance, userAction, converted);
}
