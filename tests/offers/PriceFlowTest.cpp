// The player's price flow: choosing it, pricing packs and moving it after displays.
#include <gtest/gtest.h>

#include "framework/MathUtility.h"
#include "framework/persistence/PersistenceManager.h"
#include "offers/OffersProvider.h"
#include "services/analytics/Analytic.h"
#include "support/EngineFixture.h"
#include "platform/storage/Preferences.h"
#include "OffersTestSupport.h"
#include "support/RecordingAnalytic.h"

using engine::Json;

namespace {

class PriceFlowTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        analytic = std::make_shared<test::RecordingAnalytic>();
        Analytic::StartApplication({analytic});
        // A fixed seed keeps random choices repeatable, and with a single flow configured the
        // choice of flow has one possible outcome.
        MathUtility::Seed(3);
        Flow(3, 1, 1, 1.5f);
        // The amounts are unevenly spaced, so a result worked out from the amount can be told
        // apart from one worked out from the tier number.
        tags.tags["od_tconfig"] = {{"items", {{"tier_1", 1000}, {"tier_2", 2200}, {"tier_3", 3600}, {"tier_4", 5000},
                                              {"tier_5", 7000}, {"tier_6", 9000}, {"tier_7", 12000}}}};
        tags.tags["od_oplconfig"] = Json::array();
    }
    // Replaces the configuration tag only. A flow already saved in the preferences wins over it,
    // so call this before the first Engine() or clear the preferences in between.
    void Flow(int expiration, int down, int up, float special, const char* first = "tier_3") {
        tags.tags["od_pfconfig"] = {
            {"flows", {{"only", {{"firstOffer", first}, {"expiration", expiration}, {"downStep", down}, {"upStep", up}, {"specialFactor", special}}}}}};
    }
    // Each call builds a new provider over the same tags, database and saved preferences, so
    // calling it again within a test behaves like a restart of the game.
    std::unique_ptr<OffersProvider> Engine() {
        return std::make_unique<OffersProvider>(OffersConfigurationProvider(tags), db, "en");
    }
    // Builds an offer from a JSON record through the production parser. Products starts empty and
    // is filled by SetOfferTiers.
    static OfferItem Item(Json record) {
        OfferItem item;
        item.Id = "o";
        item.Data = std::make_shared<OfferData>(JsonRecords::FromJson<OfferData>(record));
        return item;
    }
    // Reads the saved value, not the provider's own state, so a passing check also shows that the
    // change was stored.
    static std::string Tier() { return PersistenceManager::GetString(OffersProvider::CURR_STEP_TIER_KEY, ""); }
    static int Expiration() { return PersistenceManager::GetInt(OffersProvider::PRICE_FLOW_EXPIRATION_KEY, 0); }
    static ProductInfo Bought(const std::string& id, int amount) {
        ProductInfo p;
        p.real_product_is = id;
        p.virtual_product_is = amount;
        return p;
    }

    offers_test::FakeTags tags;
    offers_test::FakeDatabase db;
    std::shared_ptr<test::RecordingAnalytic> analytic;
};

TEST_F(PriceFlowTest, ANewPlayerStartsAtTheLocaleCorrectedFirstOffer) {
    // The locale correction of 2 moves the configured tier_3 to tier_5. The corrected tier is also
    // what gets saved in the flow, while the other settings are stored as configured.
    tags.tags["od_plconfig"] = {{"localizations", {{"en", 2}}}};
    auto engine = Engine();
    EXPECT_EQ(PersistenceManager::GetString(OffersProvider::PRICE_FLOW_NAME_KEY, ""), "only");
    EXPECT_EQ(engine->GetCurrentTier(), "tier_5");
    EXPECT_EQ(Tier(), "tier_5");
    EXPECT_EQ(PersistenceManager::GetString(OffersProvider::PRICE_FLOW_CONFIG_KEY, ""),
              R"({"firstOffer":"tier_5","expiration":3,"downStep":1,"upStep":1,"specialFactor":1.5})");
}

TEST_F(PriceFlowTest, AStoredFlowOutlivesNewConfigurationAndABrokenOneIsReplaced) {
    // The result is dropped on purpose: constructing the provider is enough to choose a flow and
    // save it.
    Engine();
    Flow(9, 9, 9, 9, "tier_7");
    EXPECT_EQ(Engine()->CurrentPriceFlow()->firstOffer, "tier_3");

    // Text that cannot be parsed makes the provider choose again from the current configuration,
    // hence tier_7, and send an event about it.
    PersistenceManager::SetString(OffersProvider::PRICE_FLOW_CONFIG_KEY, "{not json");
    auto engine = Engine();
    EXPECT_EQ(engine->CurrentPriceFlow()->firstOffer, "tier_7");
    EXPECT_FALSE(analytic->Calls("SendEvent").empty());
}

TEST_F(PriceFlowTest, DisplaysWithoutPurchaseLowerThePriceAfterThePatienceRunsOut) {
    struct Case {
        int expiration;
        // The saved tier and the saved counter expected after each display in turn.
        std::vector<std::pair<std::string, int>> afterEachDisplay;
    };
    // With patience 3 the counter goes 1, 2, and the third display lowers tier_3 to tier_2 and
    // sets it back to 0. With patience 1 each display lowers the tier until tier_1, where it
    // stays. Patience 0 acts like 1 and does not switch the lowering off.
    const std::vector<Case> cases = {
        {3, {{"tier_3", 1}, {"tier_3", 2}, {"tier_2", 0}, {"tier_2", 1}}},
        {1, {{"tier_2", 0}, {"tier_1", 0}, {"tier_1", 0}}},
        {0, {{"tier_2", 0}, {"tier_1", 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expiration);
        // Without this the flow saved by the previous case would be used again and the new
        // patience ignored.
        engine::Preferences::DeleteAll();
        Flow(c.expiration, 1, 1, 0);
        auto engine = Engine();
        engine->GetCurrentTier();
        auto item = Item(Json::object());
        for (const auto& [tier, counter] : c.afterEachDisplay) {
            engine->UpdateTiersState(item, nullptr, 0);
            EXPECT_EQ(Tier(), tier);
            EXPECT_EQ(Expiration(), counter);
        }
    }
}

TEST_F(PriceFlowTest, APurchaseRaisesTheTierFromTheBoughtPackAndResetsThePatience) {
    auto engine = Engine();
    engine->GetCurrentTier();
    auto item = Item(Json::object());
    engine->UpdateTiersState(item, nullptr, 0);
    engine->UpdateTiersState(item, nullptr, 0);
    ASSERT_EQ(Expiration(), 2);
    // The new tier is counted from the pack, not from the current tier_3: 4 plus an upStep of 1
    // gives tier_5. The category prefix does not affect the number, but it is kept in the
    // remembered product id.
    auto pack = Bought("special_tier_4", 5000);
    engine->UpdateTiersState(item, &pack, 1);
    EXPECT_EQ(Tier(), "tier_5");
    EXPECT_EQ(Expiration(), 0);
    EXPECT_EQ(PersistenceManager::GetString(OffersProvider::PREV_STEP_TIER_KEY, ""), "special_tier_4");
    EXPECT_EQ(PersistenceManager::GetInt(OffersProvider::PREV_STEP_VIRT_TIER_KEY, 0), 5000);

    // 7 + 1 would be tier 8, which is not configured, so the result stays at the top tier.
    auto top = Bought("regular_tier_7", 12000);
    engine->UpdateTiersState(item, &top, 1);
    EXPECT_EQ(Tier(), "tier_7");
}

TEST_F(PriceFlowTest, PriceDownNeverGoesBelowTierOne) {
    // A downStep of 5 from tier_1 would give -4, so the lower limit has to hold after a step
    // larger than one as well.
    Flow(1, 5, 1, 0, "tier_1");
    auto engine = Engine();
    engine->UpdateTiersState(Item(Json::object()), nullptr, 0);
    EXPECT_EQ(Tier(), "tier_1");
}

TEST_F(PriceFlowTest, AnOfferWithAPreviousStepOverrideNeverMovesTheFlow) {
    auto engine = Engine();
    engine->GetCurrentTier();
    // Such an offer is priced from the last purchase, so neither buying it nor ignoring it may say
    // anything about the flow: the tier stays at tier_3 and the counter is not touched.
    auto item = Item({{"prev_step_override", 1.5}});
    auto pack = Bought("regular_tier_6", 9000);
    engine->UpdateTiersState(item, &pack, 1);
    engine->UpdateTiersState(item, nullptr, 0);
    EXPECT_EQ(Tier(), "tier_3");
    EXPECT_EQ(Expiration(), 0);
}

TEST_F(PriceFlowTest, PacksFromTheFlow) {
    struct Case {
        const char* what;
        Json record;
        ProductInfo expected;
    };
    auto pack = [](const char* is, const char* was, int virtIs, int virtWas, int gain, int more) {
        ProductInfo p;
        p.real_product_is = is;
        p.real_product_was = was;
        p.virtual_product_is = virtIs;
        p.virtual_product_was = virtWas;
        p.virtual_gain_percents = gain;
        p.virtual_gain_more_percents = more;
        return p;
    };
    // All four start from tier_3 with 3600. The special factor gives 3600 * 1.5 = 5400, worth 150
    // percent or 50 more, and the old price is the regular tier that 5400 reaches, tier_4 with
    // 5000. An override of 0.5 gives 1800, which reaches only tier_1 although tier_2 with 2200 is
    // nearer, and the gain becomes -50.
    const std::vector<Case> cases = {
        {"plain", {{"category", "regular"}}, pack("regular_tier_3", "regular_tier_3", 3600, 3600, 100, 0)},
        {"no category", Json::object(), pack("tier_3", "regular_tier_3", 3600, 3600, 100, 0)},
        {"special, factor 1.5", {{"category", "special"}}, pack("special_tier_3", "regular_tier_4", 5400, 3600, 150, 50)},
        {"current-step override 0.5", {{"curr_step_virtual_override", 0.5}}, pack("tier_3", "regular_tier_1", 1800, 3600, 50, -50)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto engine = Engine();
        auto item = Item(c.record);
        // Fills the item in place; without predefined products in the record it adds a single pack
        // priced from the flow.
        engine->SetOfferTiers(item);
        ASSERT_EQ(item.Products.size(), 1u);
        const auto& p = item.Products[0];
        EXPECT_EQ(p.real_product_is, c.expected.real_product_is);
        EXPECT_EQ(p.real_product_was, c.expected.real_product_was);
        EXPECT_EQ(p.virtual_product_is, c.expected.virtual_product_is);
        EXPECT_EQ(p.virtual_product_was, c.expected.virtual_product_was);
        EXPECT_EQ(p.virtual_gain_percents, c.expected.virtual_gain_percents);
        EXPECT_EQ(p.virtual_gain_more_percents, c.expected.virtual_gain_more_percents);
    }
}

TEST_F(PriceFlowTest, GainPercentagesRoundToATenthHalvesToEven) {
    // 1.25 is exact in binary, so 12.5 tenths is a true half and goes to the even 12, giving 120.
    // The last argument asks for the gain above 100 percent, so true turns 120 into 20.
    Flow(3, 1, 1, 1.25f);
    auto engine = Engine();
    EXPECT_EQ(engine->GetVirtualGainPercents(Item({{"category", "special"}}), nullptr, false), 120);
    EXPECT_EQ(engine->GetVirtualGainPercents(Item({{"category", "special"}}), nullptr, true), 20);
    // A bonus of 25 percent is added to the plain factor 1, which gives the same 1.25 and again
    // 120.
    PredefinedProduct bonus{"tier_1", 25};
    EXPECT_EQ(engine->GetVirtualGainPercents(Item(Json::object()), &bonus, false), 120);
    // The opposite direction: 13.5 tenths goes up to the even 14, so halves are not simply rounded
    // down.
    EXPECT_EQ(engine->GetVirtualGainPercents(Item({{"curr_step_virtual_override", 1.35}}), nullptr, false), 140);
    // 2.3 is 2.29999... in binary: the percentage is still 230, not 229.
    EXPECT_EQ(engine->GetVirtualGainPercents(Item({{"curr_step_virtual_override", 2.3}}), nullptr, false), 230);
    EXPECT_EQ(engine->GetVirtualGainPercentsPrevOverride(Item({{"prev_step_virtual_override", 2.3}}), false), 230);
}

TEST_F(PriceFlowTest, PredefinedProducts) {
    auto engine = Engine();
    auto item = Item({{"category", "special"}, {"products", {{{"id", "tier_1"}, {"virt_bonus", 25}}, {{"id", "gold_9"}}}}});
    engine->SetOfferTiers(item);
    ASSERT_EQ(item.Products.size(), 2u);
    EXPECT_EQ(item.Products[0].real_product_is, "special_tier_1");
    // The amount multiplies the two gains, 1.5 * 1.25, while the percentage checked below adds
    // them, so the two are not expected to agree.
    EXPECT_EQ(item.Products[0].virtual_product_is, 1875);  // 1000 * 1.5, then +25 %
    EXPECT_EQ(item.Products[0].virtual_product_was, 1000);
    EXPECT_EQ(item.Products[0].virtual_gain_percents, 180);  // 1.5 + 0.25, 17.5 tenths to the even 18
    EXPECT_EQ(item.Products[0].real_product_was, "regular_tier_1");
    EXPECT_EQ(item.Products[1].virtual_product_is, 0);  // not a configured tier

    tags.tags["od_plconfig"] = {{"localizations", {{"en", 1}}}};
    // Drops the flow saved by the first provider so that the second one starts afresh under the
    // new locale correction.
    engine::Preferences::DeleteAll();
    auto shifted = Engine();
    auto again = Item({{"products", {{{"id", "gold_9"}}}}});
    shifted->SetOfferTiers(again);
    ASSERT_EQ(again.Products.size(), 1u);
    EXPECT_EQ(again.Products[0].real_product_is, "tier_7");  // 9 + 1 rises past the top tier
}

TEST_F(PriceFlowTest, PreviousStepOverridesPriceFromTheLastPurchase) {
    auto engine = Engine();
    // Written straight to the preferences to stand for an earlier purchase. The flow itself is
    // still at tier_3, so tier_6 and the old price of tier_4 can only come from these values.
    PersistenceManager::SetString(OffersProvider::PREV_STEP_TIER_KEY, "regular_tier_4");
    PersistenceManager::SetInt(OffersProvider::PREV_STEP_VIRT_TIER_KEY, 5000);
    auto item = Item({{"prev_step_override", 1.5}});
    engine->SetOfferTiers(item);
    ASSERT_EQ(item.Products.size(), 1u);
    EXPECT_EQ(item.Products[0].real_product_is, "tier_6");
    EXPECT_EQ(item.Products[0].real_product_was, "regular_tier_4");
    EXPECT_EQ(item.Products[0].virtual_product_was, 5000);

    PersistenceManager::SetString(OffersProvider::PREV_STEP_TIER_KEY, "regular_tier_3");
    // Deliberately not the 3600 configured for tier_3: the expected 4400 is 2200 * 2, which proves
    // that the remembered amount is the base and not the tier table.
    PersistenceManager::SetInt(OffersProvider::PREV_STEP_VIRT_TIER_KEY, 2200);
    auto both = Item({{"prev_step_override", 1}, {"prev_step_virtual_override", 2}});
    engine->SetOfferTiers(both);
    ASSERT_EQ(both.Products.size(), 1u);
    EXPECT_EQ(both.Products[0].virtual_product_is, 4400);
    EXPECT_EQ(both.Products[0].virtual_gain_percents, 200);
    EXPECT_EQ(both.Products[0].virtual_gain_more_percents, 100);
    EXPECT_EQ(both.Products[0].real_product_was, "regular_tier_3");

    // With the virtual override alone the amount is still doubled from the last purchase, but the
    // percentages stay at 100 and 0; they follow that override only when prev_step_override is
    // present too.
    auto virtualOnly = Item({{"prev_step_virtual_override", 2}});
    engine->SetOfferTiers(virtualOnly);
    EXPECT_EQ(virtualOnly.Products[0].virtual_product_is, 4400);
    EXPECT_EQ(virtualOnly.Products[0].virtual_gain_percents, 100);
    EXPECT_EQ(virtualOnly.Products[0].virtual_gain_more_percents, 0);
}

TEST_F(PriceFlowTest, ClosestTiersAndRegularProducts) {
    // The gaps at tiers 2 and 4 make the searches choose a neighbour.
    tags.tags["od_tconfig"] = {{"items", {{"tier_1", 1000}, {"tier_3", 2200}, {"tier_5", 3600}}}};
    auto engine = Engine();
    // A missing tier number moves up to the next configured one, so 2 becomes 3, and a number past
    // the end takes the last tier.
    EXPECT_EQ(engine->GetClosestTier(2), "tier_3");
    EXPECT_EQ(engine->GetClosestTier(9), "tier_5");
    // Amounts go the other way, to the highest tier that does not exceed them: 3000 gives tier_3
    // with 2200 although 3600 is nearer. An amount below the lowest tier still gets tier_1, and an
    // exact match gets its own tier.
    EXPECT_EQ(engine->GetClosestRealForVirtual(3000), "regular_tier_3");
    EXPECT_EQ(engine->GetClosestRealForVirtual(500), "regular_tier_1");
    EXPECT_EQ(engine->GetClosestRealForVirtual(2200), "regular_tier_3");
    EXPECT_EQ(engine->GetClosestRealForVirtual(99999), "regular_tier_5");
}

TEST_F(PriceFlowTest, TierNumbers) {
    // The number is what follows the last underscore, or the whole text when there is none. Text
    // without a readable number gives 0, while a missing name gives -1, so callers can tell the
    // two apart.
    const std::vector<std::pair<std::optional<std::string>, int>> cases = {
        {"tier_3", 3}, {"regular_tier_4", 4}, {"12", 12}, {"tier_", 0}, {"tier_x", 0}, {"", 0}, {std::nullopt, -1}};
    for (const auto& [name, number] : cases) EXPECT_EQ(OffersUtils::GetTierNum(name), number) << name.value_or("(none)");
}

TEST_F(PriceFlowTest, WithoutTiersNoPackIsPricedAndTheFailureIsReported) {
    tags.tags.erase("od_tconfig");
    auto engine = Engine();
    auto item = Item(Json::object());
    engine->SetOfferTiers(item);
    // The offer is left without packs instead of receiving one with a zero amount.
    EXPECT_TRUE(item.Products.empty());
    bool reported = false;
    // The event only has to mention the failing step somewhere in its text; its position among
    // other events does not matter.
    for (const auto& e : analytic->Calls("SendEvent")) reported |= e.find("SetTierToUse") != std::string::npos;
    EXPECT_TRUE(reported);
}

TEST_F(PriceFlowTest, WithoutAnyFlowAPurchaseStillLandsOnTheFallbackTier) {
    tags.tags.erase("od_pfconfig");
    auto engine = Engine();
    EXPECT_FALSE(engine->CurrentPriceFlow());
    auto pack = Bought("regular_tier_5", 7000);
    engine->UpdateTiersState(Item(Json::object()), &pack, 1);
    // With a flow and an upStep of 1, a tier_5 purchase would lead to tier_6. Without one there is
    // no step to apply, so the fixed fallback is stored, while the purchase is still remembered
    // for offers priced from the previous step.
    EXPECT_EQ(Tier(), "tier_3");
    EXPECT_EQ(PersistenceManager::GetString(OffersProvider::PREV_STEP_TIER_KEY, ""), "regular_tier_5");
}

}  // namespace
