#pragma once
// A fixed pack of an offer: a tier name (corrected by locale before use) and a bonus in percent.
#include <string>

class PredefinedProduct {
public:
    std::string id;
    int virt_bonus = 0;

    template <class V>
    void Members(V& v) {
        v("id", id);
        v("virt_bonus", virt_bonus);
    }
};
