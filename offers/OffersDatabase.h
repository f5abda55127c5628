#pragma once
// The statistics database as the offers engine sees it.
#include "offers/IOffersDatabase.h"

class Database;

class OffersDatabase : public IOffersDatabase {
public:
    // The database must outlive this view of it.
    explicit OffersDatabase(Database& database) : database_(database) {}

    bool CheckOfferCondition(const ConditionItem& condition) override;
    bool IsQueriesListAllowed(const std::vector<ConditionItem>& conditions) override;
    void RecordOfferShow(const OfferItem& offerItem, ScenarioLocation location, const ProductInfo* product,
                         long long gameBalance, int userAction, int converted) override;

private:
    Database& database_;
};
