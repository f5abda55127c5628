#pragma once
// One offer's configuration, the tag "itm_" + its id.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "offers/banners/AdData.h"
#include "offers/config/ConditionItem.h"
#include "offers/OfferUIData.h"
#include "offers/config/PredefinedProduct.h"

class OfferData {
public:
    // Seconds; above 0 the offer runs as a time-limited offer.
    int time = 0;
    // Prefix of the packs' product ids ("regular", "special"), or none.
    std::optional<std::string> category;
    // The one locale the offer is for; none, empty or "*" for all.
    std::optional<std::string> locale;
    float prev_step_override = 0;
    float prev_step_virtual_override = 0;
    float curr_step_virtual_override = 0;
    std::vector<PredefinedProduct> products;
    std::vector<ConditionItem> conditions;
    std::shared_ptr<AdData> ad_data;
    std::shared_ptr<Offers::OfferUIData> ui_data;

    template <class V>
    void Members(V& v) {
        v("time", time);
        v("category", category);
        v("locale", locale);
        v("prev_step_override", prev_step_override);
        v("prev_step_virtual_override", prev_step_virtual_override);
        v("curr_step_virtual_override", curr_step_virtual_override);
        v("products", products);
        v("conditions", conditions);
        v("ad_data", ad_data);
        v("ui_data", ui_data);
    }
};
