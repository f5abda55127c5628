#pragma once
// One queued offer: where it was queued from, its record and, for purchase offers, its priced
// packs (filled just before it is shown).
#include <memory>
#include <string>
#include <vector>

#include "offers/OfferData.h"
#include "offers/ProductInfo.h"

class OfferItem {
public:
    // "default" or the key of the special entry it was queued from.
    std::string Category;
    // 0 monetization, 1 ad, 2 social.
    int CategoryType = 0;
    // None when its id has no record.
    std::shared_ptr<OfferData> Data;
    std::string Id;
    std::vector<ProductInfo> Products;
    // The sequence it came from, ids joined by " + ".
    std::string Sequence;

    // The record's ad data; none without a record.
    std::shared_ptr<::AdData> AdData() const { return Data ? Data->ad_data : nullptr; }
    std::shared_ptr<Offers::OfferUIData> UIData() const { return Data ? Data->ui_data : nullptr; }
    std::shared_ptr<Offers::OfferUIData> ConfirmPopup() const {
        auto ui = UIData();
        return ui ? ui->confirmPopup : nullptr;
    }
    bool HasConfirmPopup() const { return ConfirmPopup() != nullptr; }

    template <class V>
    void Members(V& v) {
        v("Category", Category);
        v("CategoryType", CategoryType);
        v("Data", Data);
        v("Id", Id);
        v("Products", Products);
        v("Sequence", Sequence);
    }
};
