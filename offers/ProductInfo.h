#pragma once
// One priced offer pack: the store product sold now, the one shown as the former price, and the
// coin amounts and gains shown with it.
#include <optional>
#include <string>

class ProductInfo {
public:
    std::optional<std::string> real_product_was;
    std::optional<std::string> real_product_is;
    int virtual_product_was = 0;
    int virtual_product_is = 0;
    int virtual_gain_percents = 0;
    int virtual_gain_more_percents = 0;

    template <class V>
    void Members(V& v) {
        v("real_product_was", real_product_was);
        v("real_product_is", real_product_is);
        v("virtual_product_was", virtual_product_was);
        v("virtual_product_is", virtual_product_is);
        v("virtual_gain_percents", virtual_gain_percents);
        v("virtual_gain_more_percents", virtual_gain_more_percents);
    }
};
