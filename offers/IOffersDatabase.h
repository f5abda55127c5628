#pragma once
// What the offers engine needs of the statistics database: condition checks and display records.
#include <vector>

#include "offers/config/ConditionItem.h"
#include "offers/OfferItem.h"
#include "offers/ScenarioLocation.h"

class IOffersDatabase {
public:
    virtual ~IOffersDatabase() = default;
    // The condition's query result compared with its value; false when the query is empty or
    // fails. An operator outside the comparison table throws std::invalid_argument.
    virtual bool CheckOfferCondition(const ConditionItem& condition) = 0;
    // Every condition holds, checked in order; false for an empty list or on an error.
    virtual bool IsQueriesListAllowed(const std::vector<ConditionItem>& conditions) = 0;
    virtual void RecordOfferShow(const OfferItem& offerItem, ScenarioLocation location, const ProductInfo* product,
                                 long long gameBalance, int userAction, int converted) = 0;
};
