/*
 * Pins down the small lookup and text helpers shared by the game's coins, sounds and popups. The
 * tests are independent of each other: they pass fixed inputs to static functions and compare the
 * returned text, numbers or lists, or the exception thrown, so no engine fixture is needed.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "game_core/Const.h"
#include "game_core/PopupTypeExtensions.h"
#include "game_core/catalog/SortUtility.h"
#include "game_core/StringExtension.h"

using Tollgrove::Enums::PopupType;
using Tollgrove::Enums::Sort;

namespace {

TEST(SharedConstantsTest, SoundNamesJoinElementAndEvent) {
    EXPECT_EQ(Const::GetSoundName(ElementType::CoinShower, ElementEvent::Drop), "CoinShower_Drop");
    EXPECT_EQ(Const::GetSoundName(ElementType::CoinWall, ElementEvent::Drop), "CoinWall_Drop");
    EXPECT_EQ(Const::GetSoundName(ElementType::Puzzle, ElementEvent::Score), "Puzzle_Score");
    // The numbers are pinned as well as the names, so a change that shifts either enumerator fails
    // here.
    EXPECT_EQ(static_cast<int>(ElementType::Puzzle), 13);
    EXPECT_EQ(static_cast<int>(ElementEvent::Score), 4);
}

TEST(SharedConstantsTest, SpecialCoinsAndTheirNames) {
    // Going through the listed values means a kind added later is expected to be neither special
    // nor simple until the conditions below name it.
    for (Sort s : EnumText::Values<Sort>()) {
        bool special = s == Sort::Walls || s == Sort::Shower || s == Sort::Silver || s == Sort::XP ||
                       s == Sort::MegaThrongle || s == Sort::MegaCoin || s == Sort::Gift || s == Sort::BonusWheel;
        EXPECT_EQ(SortUtility::IsSpecialCoin(s), special) << EnumText::Of(s);
        EXPECT_EQ(SortUtility::IsSimpleCoin(s), s == Sort::Simple) << EnumText::Of(s);
    }
    EXPECT_EQ(SortUtility::GetName(Sort::Shower), "Coin Shower");
    EXPECT_EQ(SortUtility::GetName(Sort::MegaThrongle), "Mega Throngle");
    // Gift counts as special but has no display name, so being special does not make a kind valid
    // input for this lookup.
    EXPECT_THROW(SortUtility::GetName(Sort::Gift), std::out_of_range);
    auto gifts = SortUtility::GetAllPossibleSpecialCoinsForGifts();
    // Vectors compare element by element, so the order of the list is checked too.
    EXPECT_EQ(gifts, (std::vector<Sort>{Sort::MegaCoin, Sort::MegaThrongle, Sort::Shower, Sort::Walls}));
    gifts.clear();  // each call hands out its own list
    EXPECT_EQ(SortUtility::GetAllPossibleSpecialCoinsForGifts().size(), 4u);
}

TEST(SharedConstantsTest, PopupTemplateNames) {
    EXPECT_EQ(PopupTypeExtensions::AsString(PopupType::OutOfCoins), "OutOfCoins");
    EXPECT_EQ(PopupTypeExtensions::AsString(PopupType::GDPRWithdrawConsent), "GDPRWithdrawConsent");
    EXPECT_EQ(PopupTypeExtensions::AsString(PopupType::TestOffers), "TestOffers");
    EXPECT_THROW(PopupTypeExtensions::AsString(static_cast<PopupType>(55)), std::out_of_range);
}

TEST(SharedConstantsTest, SplitWordsWithSpaces) {
    // A space goes before each capital after the first letter, which splits "ABC" into three; "XP"
    // is the exception and stays whole.
    std::pair<const char*, const char*> cases[] = {
        {"XP", "XP"}, {"NextInCoin", "Next In Coin"}, {"ABC", "A B C"}, {"MegaThrongleCoins", "Mega Throngle Coins"},
        {"", ""}, {"abc", "abc"},
    };
    for (auto& [in, out] : cases) EXPECT_EQ(StringExtension::SplitWordsWithSpaces(in), out) << in;
}

TEST(SharedConstantsTest, AsEnumIgnoresCaseAndFallsBackToTheDefault) {
    EXPECT_EQ(StringExtension::AsEnum<Sort>("megacoin"), Sort::MegaCoin);
    EXPECT_EQ(StringExtension::AsEnum<Sort>("Simple"), Sort::Simple);
    // Digits are read as the enumerator's number: 17 is Simple, while 99 and -1 match no value and
    // give Blue, as unknown words do.
    EXPECT_EQ(StringExtension::AsEnum<Sort>("17"), Sort::Simple);
    EXPECT_EQ(StringExtension::AsEnum<Sort>("nonsense"), Sort::Blue);
    EXPECT_EQ(StringExtension::AsEnum<Sort>("99"), Sort::Blue);
    EXPECT_EQ(StringExtension::AsEnum<Sort>("-1"), Sort::Blue);
    EXPECT_EQ(StringExtension::AsEnum<Sort>(""), Sort::Blue);
}

}  // namespace
