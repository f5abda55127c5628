#pragma once
// Reports to the install-attribution SDK: an allow-list of plain and conversion events, level
// milestones, purchases, the customer user id, and anonymisation when consent is withdrawn.
#include <map>
#include <set>
#include <string>

#include "services/analytics/AnalyticProvider.h"

class AppsflyerAnalytic : public AnalyticProvider {
public:
    // Starts the SDK with the developer key (empty in builds without one).
    explicit AppsflyerAnalytic(const std::string& devKey);

    void SendEvent(const std::string& eventName) override;
    void WithdrawConsent() override;
    void LevelUp(int level) override;
    void Purchase(const std::string& transactionContext, double price, const std::string& itemId,
                  const std::string& itemType, const std::string& level, const std::string& transactionId,
                  const std::string& currency, int numItems) override;
    void Login(const std::string& userId) override;
    void SendConversionEvent(const std::string& id) override;

    static bool IsLevelMilestone(int level);

private:
    void SendAllowed(const std::string& name);

    const std::map<std::string, std::string> empty;
    bool initialized = false;
    std::set<std::string> availableEvents;
};
