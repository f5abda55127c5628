#pragma once
// Comparisons of offer conditions and tier numbers of tier names and product ids.
#include <optional>
#include <stdexcept>
#include <string>

class OffersUtils {
public:
    // ">=" ">" "<" "<=" "=" "==" "!="; any other text throws std::invalid_argument.
    template <class T>
    static bool Compare(const std::string& op, const T& left, const T& right) {
        if (op == ">=") return left >= right;
        if (op == ">") return left > right;
        if (op == "<") return left < right;
        if (op == "<=") return left <= right;
        if (op == "=" || op == "==") return left == right;
        if (op == "!=") return left != right;
        throw std::invalid_argument("Invalid comparison operator: " + op);
    }

    // The number after the last "_" (the whole text without one); 0 when it isn't a number,
    // -1 for no name. regular_tier_4 gives 4.
    static int GetTierNum(const std::optional<std::string>& usedTier);
};
