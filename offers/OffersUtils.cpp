/*
 * Turns a tier name into its number: cuts the text after the last underscore, trims spaces and
 * parses the rest as a decimal int.
 */
#include "offers/OffersUtils.h"

#include <charconv>

int OffersUtils::GetTierNum(const std::optional<std::string>& usedTier) {
    if (!usedTier) return -1;
    const std::string& tier = *usedTier;
    size_t underscore = tier.rfind('_');
    std::string_view digits(tier);
    if (underscore != std::string::npos) digits.remove_prefix(underscore + 1);
    while (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
    while (!digits.empty() && digits.back() == ' ') digits.remove_suffix(1);
    // std::from_chars takes no leading plus sign, so one is dropped here.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    int value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole rest must be digits that fit an int: "tier_4a" stops before the "a" and gives 0,
    // as does an overflowing number.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return 0;
    return value;
}
