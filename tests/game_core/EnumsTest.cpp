/*
 * Pins the numbers and names of the game's enumerations and checks the small value types built on
 * them. The member tables go through ExpectPinned, which compares each row with the enum's value,
 * its text and the parse of that text. The other tests cover refused names, prize categories,
 * template names, and the equality, hashing and default values of Present and Reward. A renumbered
 * or renamed member fails here before it can break stored data or a template lookup.
 */
#include <gtest/gtest.h>

#include <string>
#include <unordered_set>

#include "game_core/catalog/Category.h"
#include "game_core/features/FeatureTypeExtensions.h"
#include "game_core/catalog/Present.h"
#include "popups/PopupType.h"
#include "popups/rewards/Reward.h"

using Tollgrove::Entity::Category;
using Tollgrove::Enums::PopupType;
using Tollgrove::Enums::Sort;
using Tollgrove::Popups::Reward;
using Tollgrove::Store::Present;

namespace {

// The numbers are stored in saves and the names are template names: both are pinned here.
template <class E>
struct Member {
    E value;
    int number;
    const char* name;
};

// N is deduced from the table, so the table's length is itself part of the check. Each row is then
// tested in both directions, from member to text and from text back to member.
template <class E, std::size_t N>
void ExpectPinned(const Member<E> (&members)[N]) {
    // A member added to the enum without a row here fails at this point. The assertion leaves only
    // this function, so the rows are not compared and the caller carries on.
    ASSERT_EQ(EnumText::Count<E>(), N);
    for (const auto& m : members) {
        // Names the row in the failure message, since all rows share the same checks.
        SCOPED_TRACE(m.name);
        EXPECT_EQ(static_cast<int>(m.value), m.number);
        EXPECT_EQ(EnumText::Of(m.value), m.name);
        // Parse gives an optional, and an empty one never equals a member, so a name that isn't
        // recognised fails here as well.
        EXPECT_EQ(EnumText::Parse<E>(m.name), m.value);
    }
}

}  // namespace

// The numbers run from 0 to 19 without gaps. None is 14 and sits in the middle, so it is neither
// the zero value nor the last member. A new sort has to take a new number, because moving the
// existing ones would change what stored numbers mean.
TEST(EnumsTest, SortMembersArePinned) {
    const Member<Sort> members[] = {
        {Sort::Blue, 0, "Blue"},         {Sort::Green, 1, "Green"},
        {Sort::Purple, 2, "Purple"},     {Sort::Red, 3, "Red"},
        {Sort::Walls, 4, "Walls"},       {Sort::Shower, 5, "Shower"},
        {Sort::Silver, 6, "Silver"},     {Sort::SilverMega, 7, "SilverMega"},
        {Sort::XP, 8, "XP"},             {Sort::GoldMegaThrongle, 9, "GoldMegaThrongle"},
        {Sort::MegaThrongle, 10, "MegaThrongle"}, {Sort::MegaCoin, 11, "MegaCoin"},
        {Sort::Bar, 12, "Bar"},          {Sort::Mega, 13, "Mega"},
        {Sort::None, 14, "None"},        {Sort::Free, 15, "Free"},
        {Sort::GoldShower, 16, "GoldShower"}, {Sort::Simple, 17, "Simple"},
        {Sort::Gift, 18, "Gift"},        {Sort::BonusWheel, 19, "BonusWheel"},
    };
    ExpectPinned(members);
}

TEST(EnumsTest, FeatureTypeMembersArePinned) {
    const Member<FeatureType> members[] = {
        {FeatureType::Walls, 0, "Walls"},
        {FeatureType::NextInCoin, 1, "NextInCoin"},
        {FeatureType::Silver, 2, "Silver"},
        {FeatureType::MegaThrongleCoins, 3, "MegaThrongleCoins"},
        {FeatureType::ShowerCoins, 4, "ShowerCoins"},
        {FeatureType::PusherDistance, 5, "PusherDistance"},
        {FeatureType::ExtraCoinsOfSpecialCoins, 6, "ExtraCoinsOfSpecialCoins"},
        {FeatureType::ChangeSimpleToSpecialCoin, 7, "ChangeSimpleToSpecialCoin"},
        {FeatureType::ExtraXpOfPrize, 8, "ExtraXpOfPrize"},
        {FeatureType::ExtraXpOfSpecialCoins, 9, "ExtraXpOfSpecialCoins"},
        {FeatureType::ExtraCoinsFromCoinAttack, 10, "ExtraCoinsFromCoinAttack"},
        {FeatureType::ShakeUser, 11, "ShakeUser"},
        {FeatureType::ShakeCoin, 12, "ShakeCoin"},
        {FeatureType::RegenLimit, 13, "RegenLimit"},
        {FeatureType::SilverCoinFromSimpleCoin, 14, "SilverCoinFromSimpleCoin"},
        {FeatureType::SecretBoxMoreOften, 15, "SecretBoxMoreOften"},
        {FeatureType::PuzzleMoreOften, 16, "PuzzleMoreOften"},
        {FeatureType::GoldBarMoreOften, 17, "GoldBarMoreOften"},
        {FeatureType::SpecialCoinMoreOften, 18, "SpecialCoinMoreOften"},
        {FeatureType::CoinGiftMoreOften, 19, "CoinGiftMoreOften"},
        {FeatureType::CoinDropInterval, 20, "CoinDropInterval"},
        {FeatureType::PrizesMoreOften, 21, "PrizesMoreOften"},
        {FeatureType::BonusWheelCoinMoreOften, 22, "BonusWheelCoinMoreOften"},
    };
    ExpectPinned(members);
    // The extension has to give the same text as EnumText, so that either can be used for a
    // feature's name.
    for (const auto& m : members) EXPECT_EQ(FeatureTypeExtensions::AsString(m.value), m.name);
}

TEST(EnumsTest, PopupTypeMembersArePinned) {
    const Member<PopupType> members[] = {
        {PopupType::OutOfCoins, 0, "OutOfCoins"},
        {PopupType::Welcome, 1, "Welcome"},
        {PopupType::LevelUp, 2, "LevelUp"},
        {PopupType::LevelUnlocked, 3, "LevelUnlocked"},
        {PopupType::Rater, 4, "Rater"},
        {PopupType::SingleCoin, 5, "SingleCoin"},
        {PopupType::DoubleCoin, 6, "DoubleCoin"},
        {PopupType::TripleCoin, 7, "TripleCoin"},
        {PopupType::CoinAttack, 8, "CoinAttack"},
        {PopupType::ScoreRight, 9, "ScoreRight"},
        {PopupType::ScoreLeft, 10, "ScoreLeft"},
        {PopupType::Prize, 11, "Prize"},
        {PopupType::Boosts, 12, "Boosts"},
        {PopupType::Shop, 13, "Shop"},
        {PopupType::ShopiOS, 14, "ShopiOS"},
        {PopupType::SecretBoxPopup, 15, "SecretBoxPopup"},
        {PopupType::PurchaseConfirmation, 16, "PurchaseConfirmation"},
        {PopupType::TreasurePrizesPuzzles, 17, "TreasurePrizesPuzzles"},
        {PopupType::OutOfGoldBars, 18, "OutOfGoldBars"},
        {PopupType::Error, 19, "Error"},
        {PopupType::DailyGift, 20, "DailyGift"},
        {PopupType::SideBannerSmall, 21, "SideBannerSmall"},
        {PopupType::SideBannerBig, 22, "SideBannerBig"},
        {PopupType::Settings, 23, "Settings"},
        {PopupType::SettingsWithoutLobby, 24, "SettingsWithoutLobby"},
        {PopupType::Support, 25, "Support"},
        {PopupType::RewardOfVideo, 26, "RewardOfVideo"},
        {PopupType::TreasureChest, 27, "TreasureChest"},
        {PopupType::PrizeSetComplete, 28, "PrizeSetComplete"},
        {PopupType::FreeCoinsBanner, 29, "FreeCoinsBanner"},
        {PopupType::FreeGoldsBanner, 30, "FreeGoldsBanner"},
        {PopupType::CoinRegenerationRates, 31, "CoinRegenerationRates"},
        {PopupType::ExitConfirmation, 32, "ExitConfirmation"},
        {PopupType::MessageDefault, 33, "MessageDefault"},
        {PopupType::ActionConfirmation, 34, "ActionConfirmation"},
        {PopupType::TutorialCoins, 35, "TutorialCoins"},
        {PopupType::TutorialTapHere, 36, "TutorialTapHere"},
        {PopupType::TutorialPlatformFront, 37, "TutorialPlatformFront"},
        {PopupType::TutorialPlatformSides, 38, "TutorialPlatformSides"},
        {PopupType::TutorialCoinAttack, 39, "TutorialCoinAttack"},
        {PopupType::TutorialShake1, 40, "TutorialShake1"},
        {PopupType::TutorialShake2, 41, "TutorialShake2"},
        {PopupType::TutorialDailyGift, 42, "TutorialDailyGift"},
        {PopupType::CheatPanel, 43, "CheatPanel"},
        {PopupType::FeatureUnlocked, 44, "FeatureUnlocked"},
        {PopupType::DoubleYourReward, 45, "DoubleYourReward"},
        {PopupType::Offer, 46, "Offer"},
        {PopupType::TestAd, 47, "TestAd"},
        {PopupType::VerifyYourAge, 48, "VerifyYourAge"},
        {PopupType::GDPRConsent, 49, "GDPRConsent"},
        {PopupType::GDPRWithdrawConsent, 50, "GDPRWithdrawConsent"},
        {PopupType::OutOfSpins, 51, "OutOfSpins"},
        {PopupType::DailyBonus, 52, "DailyBonus"},
        {PopupType::UpdateAvailable, 53, "UpdateAvailable"},
        {PopupType::TestOffers, 54, "TestOffers"},
    };
    // There are 55 rows, numbered 0 to 54. Inserting a popup in the middle would shift all later
    // numbers, and the rows after it would fail.
    ExpectPinned(members);
}

TEST(EnumsTest, NamesOutsideTheEnumerationAreRefused) {
    // Sort ends at 19, so 20 is the first number past it; 23 does the same for FeatureType below,
    // and -1 tries the lower side.
    EXPECT_THROW(EnumText::Of(static_cast<Sort>(20)), std::out_of_range);
    EXPECT_THROW(EnumText::Of(static_cast<PopupType>(-1)), std::out_of_range);
    EXPECT_THROW(FeatureTypeExtensions::AsString(static_cast<FeatureType>(23)), std::out_of_range);
    // Parsing is exact by default, so "bar" is not Bar; passing true ignores case. An unknown name
    // gives an empty optional, whereas turning an unknown number into text throws.
    EXPECT_EQ(EnumText::Parse<Sort>("bar"), std::nullopt);
    EXPECT_EQ(EnumText::Parse<Sort>("bar", true), Sort::Bar);
    EXPECT_EQ(EnumText::Parse<FeatureType>("REGENLIMIT", true), FeatureType::RegenLimit);
    EXPECT_EQ(EnumText::Parse<Sort>("", true), std::nullopt);
}

// Only the five categories marked false count as fixed table kinds. Any other text is taken as a
// prize, so a misspelt category is not reported but treated as one.
TEST(EnumsTest, PrizeCategoriesAreAllButTheFixedTableKinds) {
    const std::pair<const char*, bool> cases[] = {
        {"Coin", false},      {"Gold", false}, {"SecretBox", false}, {"PuzzlePiece", false},
        {"MagicPotion", false}, {"Spin", true}, {"Prize", true},       {"HalloweenPumpkin", true},
        {"coin", true},  // ordinal: another spelling is a prize category
    };
    for (auto [category, prize] : cases) EXPECT_EQ(Category::IsPrize(category), prize) << category;
}

TEST(EnumsTest, TemplateNameIsCategoryAndSortNameExceptForNone) {
    const std::tuple<const char*, Sort, const char*> cases[] = {
        {"Coin", Sort::Simple, "CoinSimple"},    {"Coin", Sort::Silver, "CoinSilver"},
        {"Coin", Sort::XP, "CoinXP"},            {"Coin", Sort::GoldMegaThrongle, "CoinGoldMegaThrongle"},
        {"Gold", Sort::Bar, "GoldBar"},          {"SecretBox", Sort::None, "SecretBox"},
        {"PuzzlePiece", Sort::None, "PuzzlePiece"}, {"HalloweenPumpkin", Sort::Red, "HalloweenPumpkinRed"},
    };
    // Category and sort name are joined with nothing between them: "Coin" and XP give "CoinXP".
    // None adds nothing, so the result is "SecretBox" and not "SecretBoxNone". Renaming a sort
    // would therefore change the template names built from it.
    for (auto [category, sort, name] : cases) {
        EXPECT_EQ(Present::GetTemplateName(category, sort), name);
        // The member function has to agree with the static one for the same pair.
        EXPECT_EQ(Present(category, sort).GetTemplateName(), name);
    }
}

// A Present works as a key made of category and sort. Both must match, and letter case counts in
// the category.
TEST(EnumsTest, PresentsCompareOrdinallyAndHashAlikeWhenEqual) {
    Present a("Pumpkin", Sort::Red), b("Pumpkin", Sort::Red);
    EXPECT_TRUE(a.Equals(b));
    // Hashed containers need this: equal presents with different hashes would be stored twice.
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    EXPECT_FALSE(a.Equals(Present("pumpkin", Sort::Red)));
    EXPECT_FALSE(a.Equals(Present("Pumpkin", Sort::Blue)));
    EXPECT_EQ(Present("", Sort::Bar).GetHashCode(), 12);
    EXPECT_TRUE(Present().Equals(Present()));
    std::unordered_set<Present> set{a, b, Present("Pumpkin", Sort::Green)};
    // a and b are equal and take one place, and the green one takes the second.
    EXPECT_EQ(set.size(), 2u);
}

TEST(EnumsTest, RewardConstructorsFillTheBoosterAsDocumented) {
    Reward none;
    // A default reward holds Blue as its booster, because Blue is the member numbered 0. Code that
    // asks whether a reward carries a booster can't rely on None here.
    EXPECT_EQ(none, Reward(0, 0, 0, Sort::Blue));  // the member of value 0
    EXPECT_EQ(none.Experience, 0);
    Reward three(10, 2, 1);
    EXPECT_EQ(three.Coins, 10);
    EXPECT_EQ(three.Golds, 2);
    EXPECT_EQ(three.Boosts, 1);
    // Leaving the booster out of the three-number form gives None, unlike the default constructor
    // above.
    EXPECT_EQ(three.Booster, Sort::None);
    Reward four(5, 0, 2, Sort::Walls);
    EXPECT_EQ(four.Booster, Sort::Walls);
    // None of these constructor forms takes experience; it stays 0 until it is set separately.
    EXPECT_EQ(four.Experience, 0);
}
