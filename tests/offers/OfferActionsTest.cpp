// What the offer actions make of their settings.
#include <gtest/gtest.h>

#include "offers/ActionsFactory.h"
#include "support/EngineFixture.h"

namespace {

// Builds the settings of an action the way an offer would carry them: a name and a free-form JSON
// context.
Offers::ActionData Action(const char* name, engine::Json context) {
    Offers::ActionData data;
    data.name = name;
    data.context = std::move(context);
    return data;
}

class OfferActionsTest : public EngineFixture {};

}  // namespace

TEST_F(OfferActionsTest, RewardsOfVideosAndOfferWalls) {
    using engine::Json;
    // A Reward object is returned as it stands. Otherwise a Multiplier, as a number or a numeric
    // text, is written into the reward handed over: "2" with 10 coins gives 10 coins and a
    // Multiplier of 2.0, the coins themselves not being multiplied. Anything that cannot be read
    // gives null.
    struct Case {
        Json context, initial, expected;
    } videos[] = {
        {{{"Reward", {{"Coins", 50}}}}, nullptr, {{"Coins", 50}}},
        {{{"Reward", "50"}}, nullptr, nullptr},  // not a JSON object
        {{{"Multiplier", "2"}}, {{"Coins", 10}}, {{"Coins", 10}, {"Multiplier", 2.0}}},
        {{{"Multiplier", 3}}, {{"Multiplier", 1}}, {{"Multiplier", 3.0}}},
        {{{"Multiplier", "two"}}, {{"Coins", 10}}, nullptr},
        {{{"Multiplier", "2"}}, nullptr, nullptr},  // no reward handed over
        {Json::object(), {{"Coins", 10}}, nullptr},
    };
    for (const auto& c : videos) {
        auto data = Action("RewardedVideo", c.context);
        EXPECT_EQ(RewardedVideoAdAction::GetReward(&data, c.initial), c.expected) << c.context.dump();
    }
    EXPECT_EQ(RewardedVideoAdAction::GetReward(nullptr, {{"Coins", 1}}), Json());

    auto wall = Action("OfferWall", {{"Reward", {{"Coins", 10}, {"Name", "x"}, {"Half", 0.5}}}});
    // Each whole number is multiplied by the converted amount, 10 * 3 = 30. A text or a fraction
    // keeps its key but becomes null.
    EXPECT_EQ(OfferWallAdAction::GetReward(&wall, 3), (Json{{"Coins", 30}, {"Name", nullptr}, {"Half", nullptr}}));
    auto none = Action("OfferWall", Json::object());
    EXPECT_EQ(OfferWallAdAction::GetReward(&none, 3), Json());
}

TEST_F(OfferActionsTest, TheFactoryMakesOneBuyActionPerPackAndNothingForUnknownNames) {
    // The two callbacks for starting and stopping a routine do nothing here, so no routine ever
    // runs in this test.
    ActionsFactory factory([](engine::Routine) { return engine::RoutineHandle{}; }, [](const engine::RoutineHandle&) {}, 10);
    ProductInfo pack;
    pack.real_product_is = "regular_tier_3";
    factory.SetProducts({pack});
    auto buy = Action("BuyCoins", {{"Reward", {{"Coins", 1500}}}});
    EXPECT_NE(factory.GetAction(buy, {}), nullptr);
    EXPECT_EQ(factory.GetAction(buy, {}), nullptr);  // the offer has one pack
    factory.SetProducts({pack});
    EXPECT_NE(factory.GetAction(buy, {}), nullptr);  // a new offer starts at its first pack again
    EXPECT_EQ(factory.GetAction(Action("Dance", {}), {}), nullptr);
    // Running out of packs affects only the buy actions.
    EXPECT_NE(factory.GetAction(Action("Close", {}), {}), nullptr);

    // A video without a provider reports at once that nothing could play.
    auto video = factory.GetAction(Action("RewardedVideo", {{"Reward", {{"Coins", 5}}}}), {});
    ASSERT_NE(video, nullptr);
    // An optional tells a handler that never ran apart from one that reported failure.
    std::optional<OfferActionEventArgs> result;
    auto sub = video->Processed.Subscribe([&](OfferPopupAction*, const OfferActionEventArgs& e) { result = e; });
    video->Show();
    // No frame has run since Show(), so the report must come from within that call.
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->Succesfull());
    EXPECT_EQ(result->UserAction, 0);
    EXPECT_EQ(result->Converted, 0);
}
