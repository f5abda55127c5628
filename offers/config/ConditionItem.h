#pragma once
// One condition of an offer: `query` runs on the statistics database and must yield an integer
// column "result"; the condition holds when `result op value`.
#include <optional>
#include <string>

class ConditionItem {
public:
    std::optional<std::string> query;
    std::optional<std::string> op;
    int value = 0;

    template <class V>
    void Members(V& v) {
        v("query", query);
        v("op", op);
        v("value", value);
    }
};
