/*
 * Puts a space before each capital A to Z except at the first character, so runs of capitals are
 * split too: "CoinXP" becomes "Coin X P".
 */
#include "game_core/StringExtension.h"

std::string StringExtension::SplitWordsWithSpaces(const std::string& value) {
    if (value.size() < 3) return value;
    std::string out;
    out.reserve(value.size() + value.size() / 2);
    for (size_t i = 0; i < value.size(); ++i) {
        if (i > 0 && value[i] >= 'A' && value[i] <= 'Z') out += ' ';
        out += value[i];
    }
    return out;
}
