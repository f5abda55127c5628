#pragma once
// One location's tag: its scenario groups (only the first is used; each scenario is a list of
// category names) and, per category, its entries ("default" or a special key) in order, each a
// list of offer-id sequences.
#include <optional>
#include <string>
#include <vector>

#include "offers/OrderedDictionary.h"

class RawLocationConfig {
public:
    using Sequences = std::vector<std::vector<std::string>>;

    std::optional<OrderedDictionary<Sequences>> scenarios;
    std::optional<OrderedDictionary<OrderedDictionary<Sequences>>> offersCategories;

    template <class V>
    void Members(V& v) {
        v("scenarios", scenarios);
        v("offersCategories", offersCategories);
    }
};
