#pragma once
// The result of one location's selection: the drawn scenario and the offers to show, in order.
#include <deque>
#include <string>
#include <vector>

#include "offers/OfferItem.h"

class ScenarioLocationConfig {
public:
    std::string ReportingCategory;
    // A step of the selection failed; the queue holds what was queued around the failure.
    bool ProcessingError = false;
    std::string ScenarioName;
    std::vector<std::string> Scenario;
    std::deque<OfferItem> OffersQueue;
};
