/*
 * Answers questions about sorts from fixed lists: the display name from a table in Const, and two
 * groups of special coins that are kept separately.
 */
#include "game_core/catalog/SortUtility.h"

#include "game_core/Const.h"

using Tollgrove::Enums::Sort;

const std::string& SortUtility::GetName(Sort sort) { return Const::Dictionaries::SortToName.at(sort); }

// Wider than the gift list below: Silver, XP, Gift and BonusWheel are special coins too, but a
// gift cannot hold them.
bool SortUtility::IsSpecialCoin(Sort sort) {
    switch (sort) {
        case Sort::Walls:
        case Sort::Shower:
        case Sort::Silver:
        case Sort::XP:
        case Sort::MegaThrongle:
        case Sort::MegaCoin:
        case Sort::Gift:
        case Sort::BonusWheel: return true;
        default: return false;
    }
}

std::vector<Sort> SortUtility::GetAllPossibleSpecialCoinsForGifts() {
    return {Sort::MegaCoin, Sort::MegaThrongle, Sort::Shower, Sort::Walls};
}
