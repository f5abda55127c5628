/*
 * In-memory implementations of the offers code's two dependencies, so a test can choose
 * configuration and query results and then inspect what was asked and recorded. Tests write tags
 * and query results straight into public fields. A condition check looks up the prepared number
 * for its query text and compares it with the condition through the production comparison, while
 * shows are appended in call order.
 */
#pragma once
// Tag configuration and statistics database stand-ins for the offers tests.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/config/ITagConfigProvider.h"
#include "offers/IOffersDatabase.h"
#include "offers/OffersUtils.h"

namespace offers_test {

class FakeTags : public ITagConfigProvider {
public:
    engine::Json tags = engine::Json::object();
    engine::Event<> changed;

    engine::Subscription SubscribeChanged(std::function<void()> handler) override { return changed.Subscribe(std::move(handler)); }
    std::string ConfigServer() const override { return {}; }
    void SetConfigServer(const std::string&) override {}
    const engine::Json* FindTag(const std::string& key) const override {
        // The returned pointer refers into tags itself, so it must not be kept after that entry is
        // replaced or erased.
        auto it = tags.find(key);
        return it == tags.end() ? nullptr : &*it;
    }
};

// Condition queries are looked up by their text; an unknown query fails (false).
class FakeDatabase : public IOffersDatabase {
public:
    std::map<std::string, int> results;
    std::vector<std::string> queriesRun;
    struct Show {
        std::string id;
        ScenarioLocation location;
        std::string product;
        int userAction, converted;
    };
    std::vector<Show> shows;

    bool CheckOfferCondition(const ConditionItem& c) override {
        // Logged before the lookup, so a query with no prepared result still appears; a missing
        // query text is logged as an empty string.
        queriesRun.push_back(c.query.value_or(""));
        auto it = results.find(c.query.value_or(""));
        if (it == results.end()) return false;
        return OffersUtils::Compare(c.op.value_or(""), it->second, c.value);
    }
    // An empty list is refused, and the check stops at the first condition that fails, so later
    // queries never reach queriesRun. A standard exception during a check also counts as a
    // refusal.
    bool IsQueriesListAllowed(const std::vector<ConditionItem>& conditions) override {
        if (conditions.empty()) return false;
        try {
            for (const auto& c : conditions)
                if (!CheckOfferCondition(c)) return false;
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }
    void RecordOfferShow(const OfferItem& item, ScenarioLocation location, const ProductInfo* product, long long,
                         int userAction, int converted) override {
        shows.push_back({item.Id, location, product ? product->real_product_is.value_or("") : "", userAction, converted});
    }
};

}  // namespace offers_test
