// Offer tags and the selection of a location's queue.
#include <gtest/gtest.h>

#include "framework/config/Configuration.h"
#include "framework/MathUtility.h"
#include "offers/OffersProvider.h"
#include "platform/core/Log.h"
#include "services/analytics/Analytic.h"
#include "support/EngineFixture.h"
#include "OffersTestSupport.h"
#include "support/RecordingAnalytic.h"

using engine::Json;
using offers_test::FakeDatabase;
using offers_test::FakeTags;

namespace {

// The tag that holds the player's group is named after the bundle identifier; without a
// configuration only the prefix remains.
std::string GroupTag() {
    const Configuration* c = Configuration::Instance();
    return std::string("app_gr_") + (c ? c->bundleIdentifier : "");
}

std::vector<std::string> Ids(const ScenarioLocationConfig& config) {
    std::vector<std::string> ids;
    for (const auto& item : config.OffersQueue) ids.push_back(item.Id);
    return ids;
}

class OfferSelectionTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        analytic = std::make_shared<test::RecordingAnalytic>();
        Analytic::StartApplication({analytic});
        // A fixed seed makes the random draws of scenarios the same on every run.
        MathUtility::Seed(7);
    }
    // Offers with the given records, listed in this order.
    void Offers(const Json& records) {
        Json pool = Json::array();
        for (auto it = records.begin(); it != records.end(); ++it) {
            pool.push_back(it.key());
            // Each record gets a tag of its own, while the list in od_oplconfig says which of them
            // are read. A test that wants a listed offer without a record changes that list after
            // this call.
            tags.tags["itm_" + it.key()] = *it;
        }
        tags.tags["od_oplconfig"] = pool;
    }
    // Written as JSON text: nested lists of two names would read as objects in an initializer list.
    void Location(const std::string& name, const std::string& scenarios, const std::string& categories) {
        tags.tags["lc_" + name] = Json::parse(R"({"scenarios": )" + scenarios + R"(, "offersCategories": )" + categories + "}");
    }
    // Reads the tags as they are now, so changes to them are tested with a new provider. The
    // player's locale is en in every test.
    std::unique_ptr<OffersProvider> Engine() {
        return std::make_unique<OffersProvider>(OffersConfigurationProvider(tags), db, "en");
    }
    std::vector<std::string> Events() const { return analytic->Calls("SendEvent"); }
    bool AnyEventStartsWith(const std::string& prefix) const {
        // Compares only the start of the event, as the error names go on with further text.
        for (const auto& e : Events())
            if (e.rfind("SendEvent(" + prefix, 0) == 0) return true;
        return false;
    }

    FakeTags tags;
    FakeDatabase db;
    std::shared_ptr<test::RecordingAnalytic> analytic;
};

TEST_F(OfferSelectionTest, GroupTagDecidesWhichLocationTagIsRead) {
    Offers({{"a", Json::object()}});
    Location("Tray", R"({"g": [["monetization"]]})", R"({"monetization": {"default": [["a"]]}})");

    EXPECT_EQ(Ids(Engine()->GetLocationScenario(ScenarioLocation::Tray)), std::vector<std::string>{"a"});

    tags.tags[GroupTag()] = "";  // an empty group is no group
    EXPECT_EQ(Ids(Engine()->GetLocationScenario(ScenarioLocation::Tray)), std::vector<std::string>{"a"});

    tags.tags[GroupTag()] = "b";  // only lc_Tray_b is read now
    // A group without a location tag of its own does not fall back to lc_Tray. The result is an
    // empty queue, which is not an error.
    auto none = Engine()->GetLocationScenario(ScenarioLocation::Tray);
    EXPECT_TRUE(none.OffersQueue.empty());
    EXPECT_FALSE(none.ProcessingError);
    tags.tags["lc_Tray_b"] = tags.tags["lc_Tray"];
    EXPECT_EQ(Ids(Engine()->GetLocationScenario(ScenarioLocation::Tray)), std::vector<std::string>{"a"});
}

TEST_F(OfferSelectionTest, OfferRecordsReadUnknownMembersAndDefaults) {
    // The record of a has a member that is not known and a condition without a value; b has a null
    // record. None of this may stop the reading.
    Offers({{"a", {{"time", 30}, {"colour", "red"}, {"conditions", {{{"query", "q"}, {"op", ">="}}}}}}, {"b", nullptr}});
    auto engine = Engine();
    ASSERT_TRUE(engine->OffersConfig);
    const auto* a = engine->OffersConfig->items.Find("a");
    // Find gives a pointer to the stored pointer, and either can be null, so both are checked
    // before use.
    ASSERT_TRUE(a && *a);
    EXPECT_EQ((*a)->time, 30);
    EXPECT_TRUE((*a)->products.empty());
    ASSERT_EQ((*a)->conditions.size(), 1u);
    EXPECT_EQ((*a)->conditions[0].value, 0);
    // An item without data must answer this rather than read through its null Data.
    EXPECT_FALSE(OfferItem().HasConfirmPopup());
}

TEST_F(OfferSelectionTest, BrokenTagsFailTheReadingWithAClearLine) {
    struct Case {
        const char* what;
        std::function<void(FakeTags&)> breakIt;
        // Whether OffersConfig exists in spite of the error. Only the broken location tag leaves
        // it null; the other faults keep the object and still set InitDataError.
        bool offersRead;
    };
    const std::vector<Case> cases = {
        {"a location tag of the wrong shape", [](FakeTags& t) { t.tags["lc_Tray"] = Json{{"scenarios", 5}}; }, false},
        {"an offer with a text for its time", [](FakeTags& t) { t.tags["itm_a"] = Json{{"time", "soon"}}; }, true},
        {"no offer list", [](FakeTags& t) { t.tags.erase("od_oplconfig"); }, true},
        {"an offer listed twice", [](FakeTags& t) { t.tags["od_oplconfig"] = Json{"a", "a"}; }, true},
        {"tiers that are not numbers", [](FakeTags& t) { t.tags["od_tconfig"] = Json{{"items", {{"tier_1", "x"}}}}; }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from intact tags, so only the one fault under test is present.
        tags.tags = Json::object();
        Offers({{"a", Json::object()}});
        c.breakIt(tags);
        // The capture has to begin before the provider is made, because the reading and its log
        // line happen in the constructor.
        engine::Log::Capture log;
        auto engine = Engine();
        EXPECT_TRUE(engine->InitDataError);
        EXPECT_TRUE(log.Contains("[OFFERS_PROVIDER] FAILURE InitOffersConfig error: "));
        EXPECT_EQ(engine->OffersConfig != nullptr, c.offersRead);
        // After a failed reading a location can still be asked for; it just gets an empty queue.
        EXPECT_TRUE(engine->GetLocationScenario(ScenarioLocation::Tray).OffersQueue.empty());
    }
}

TEST_F(OfferSelectionTest, AnOfferIdWithoutATagIsSkippedWithItsOwnEvent) {
    Offers({{"a", Json::object()}});
    tags.tags["od_oplconfig"] = Json{"a", "ghost"};
    auto engine = Engine();
    // One listed offer without a record costs only that offer; the rest of the list stays usable.
    EXPECT_FALSE(engine->InitDataError);
    EXPECT_EQ(engine->OffersConfig->items.size(), 1u);
    EXPECT_TRUE(AnyEventStartsWith("InitOffersConfig - Invalid Offer ID ghost"));
}

TEST_F(OfferSelectionTest, TheWorkedExampleQueuesA2A3ThenB1) {
    Offers({{"s1", {{"locale", "de"}}},
            {"s2", Json::object()},
            {"a1", {{"conditions", {{{"query", "failing"}, {"op", ">"}, {"value", 0}}}}}},
            {"a2", Json::object()},
            {"a3", Json::object()},
            {"b1", Json::object()}});
    // Monetization first tries spring, but s1 is for another locale and drops that entry. In
    // default, a1 fails since 0 > 0 is false, so the next sequence a2, a3 is taken. The ad
    // category then adds b1.
    Location("Unpause", R"({"main": [["monetization", "ad"], ["ad"]]})",
             R"({"monetization": {"spring": [["s1", "s2"]], "default": [["a1"], ["a2", "a3"]]},
                 "ad": {"default": [["b1"]]}})");
    db.results["failing"] = 0;

    auto engine = Engine();
    auto result = engine->GetLocationScenario(ScenarioLocation::Unpause);
    // The group holds two scenarios and one is drawn at each call, so the call is repeated until
    // the wanted one comes up. The limit ends the loop if it never does.
    for (int i = 0; i < 50 && result.ScenarioName != "monetization + ad"; ++i)
        result = engine->GetLocationScenario(ScenarioLocation::Unpause);
    EXPECT_FALSE(result.ProcessingError);
    // The reporting category is the name of the scenario group, whereas Category on an item is the
    // entry the offer came from.
    EXPECT_EQ(result.ReportingCategory, "main");
    EXPECT_EQ(result.ScenarioName, "monetization + ad");
    ASSERT_EQ(Ids(result), (std::vector<std::string>{"a2", "a3", "b1"}));
    EXPECT_EQ(result.OffersQueue[0].Sequence, "a2 + a3");
    EXPECT_EQ(result.OffersQueue[0].Category, "default");
    EXPECT_EQ(result.OffersQueue[0].CategoryType, 0);
    // Here 0 goes with the monetization category and 1 with ad.
    EXPECT_EQ(result.OffersQueue[2].CategoryType, 1);
}

TEST_F(OfferSelectionTest, OnlyTheFirstScenarioGroupIsUsed) {
    Offers({{"a", Json::object()}, {"b", Json::object()}});
    // The first group is the first one written, not the first by name: zeta is used although alpha
    // sorts before it. The order of members in the JSON therefore has to be kept.
    Location("Unpause", R"({"zeta": [["ad"]], "alpha": [["monetization"]]})",
             R"({"monetization": {"default": [["a"]]}, "ad": {"default": [["b"]]}})");
    auto result = Engine()->GetLocationScenario(ScenarioLocation::Unpause);
    EXPECT_EQ(result.ReportingCategory, "zeta");
    EXPECT_EQ(Ids(result), std::vector<std::string>{"b"});
}

TEST_F(OfferSelectionTest, ScenarioGroupsAreDrawnUniformlyAndAnEmptyOneFails) {
    Offers({{"a", Json::object()}, {"b", Json::object()}, {"c", Json::object()}});
    std::string categories =
        R"({"monetization": {"default": [["a"]]}, "ad": {"default": [["b"]]}, "social": {"default": [["c"]]}})";
    Location("Unpause", R"({"g": [["monetization"], ["ad"], ["social"]]})", categories);
    auto engine = Engine();
    std::map<std::string, int> seen;
    // With at() an empty queue throws and fails the test, whereas indexing would read past the
    // end.
    for (int i = 0; i < 300; ++i) seen[Ids(engine->GetLocationScenario(ScenarioLocation::Unpause)).at(0)]++;
    EXPECT_EQ(seen.size(), 3u);
    // About 100 of 300 draws are expected for each, with a standard deviation near 8, so 60 is far
    // below any normal variation but well above what a neglected scenario would get.
    for (const auto& [id, n] : seen) EXPECT_GT(n, 60) << id;

    // A group that is present but holds no scenario is an error, unlike a missing location tag.
    Location("Unpause", R"({"g": []})", categories);
    auto empty = Engine()->GetLocationScenario(ScenarioLocation::Unpause);
    EXPECT_TRUE(empty.ProcessingError);
    EXPECT_TRUE(empty.OffersQueue.empty());
    EXPECT_TRUE(AnyEventStartsWith("parse_scenario_group_failure_"));
}

TEST_F(OfferSelectionTest, RepeatedCategoryTakesTheNextDefaultSequence) {
    Offers({{"a", Json::object()}, {"b", Json::object()}});
    Location("Unpause", R"({"g": [["monetization", "monetization", "monetization"]]})",
             R"({"monetization": {"DEFAULT": [["a"], ["b"]]}})");
    // The first visit takes a, the second b, and the third finds no sequence left and adds
    // nothing. The entry name counts as default in capitals too.
    EXPECT_EQ(Ids(Engine()->GetLocationScenario(ScenarioLocation::Unpause)), (std::vector<std::string>{"a", "b"}));
}

TEST_F(OfferSelectionTest, EntryOrderDecidesBetweenDefaultAndSpecial) {
    Offers({{"d", Json::object()}, {"p", Json::object()}});
    // The default entry stands first and its only sequence starts with an offer that has no
    // record. It yields nothing, and the promo entry after it is not tried.
    Location("Unpause", R"({"g": [["monetization"]]})", R"({"monetization": {"default": [["missing"]], "promo": [["p"]]}})");
    EXPECT_TRUE(Engine()->GetLocationScenario(ScenarioLocation::Unpause).OffersQueue.empty());

    // With promo written first its offer is taken, and default is not used for this visit.
    Location("Unpause", R"({"g": [["monetization"]]})", R"({"monetization": {"promo": [["p"]], "default": [["d"]]}})");
    auto result = Engine()->GetLocationScenario(ScenarioLocation::Unpause);
    ASSERT_EQ(Ids(result), std::vector<std::string>{"p"});
    EXPECT_EQ(result.OffersQueue[0].Category, "promo");
}

TEST_F(OfferSelectionTest, SpecialEntryAlreadyQueuedUnderAnotherCaseIsSkipped) {
    Offers({{"p", Json::object()}, {"q", Json::object()}, {"d", Json::object()}});
    Location("Unpause", R"({"g": [["monetization", "ad"]]})",
             R"({"monetization": {"Promo": [["p"]]}, "ad": {"promo": [["q"]], "default": [["d"]]}})");
    // The first category queues p under Promo. In the second, promo counts as the same entry, so q
    // is passed over and the visit falls through to d.
    EXPECT_EQ(Ids(Engine()->GetLocationScenario(ScenarioLocation::Unpause)), (std::vector<std::string>{"p", "d"}));
}

TEST_F(OfferSelectionTest, SpecialEntryIsJudgedByItsFirstSequenceOnly) {
    Offers({{"x", {{"locale", "de"}}}, {"y", Json::object()}});
    Location("Unpause", R"({"g": [["monetization"]]})", R"({"monetization": {"promo": [["x"], ["y"]]}})");
    auto engine = Engine();
    // Default entries move on to their next sequence, but special ones do not: x fails on its
    // locale and y is never reached. Repeating the call would reveal y if a draw could pick it.
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(engine->GetLocationScenario(ScenarioLocation::Unpause).OffersQueue.empty());
}

TEST_F(OfferSelectionTest, SpecialSequenceLeavesOutLaterOffersWhoseConditionsFail) {
    Offers({{"p1", Json::object()},
            {"p2", {{"conditions", {{{"query", "buyer"}, {"op", "=="}, {"value", 1}}}}}},
            {"p3", Json::object()}});
    // p2 asks for a result equal to 1 and gets 0.
    db.results["buyer"] = 0;
    Location("Unpause", R"({"g": [["monetization"]]})", R"({"monetization": {"promo": [["p1", "p2", "p3"]]}})");
    auto result = Engine()->GetLocationScenario(ScenarioLocation::Unpause);
    ASSERT_EQ(Ids(result), (std::vector<std::string>{"p1", "p3"}));
    // The name still lists the whole sequence as configured, including p2, which was left out of
    // the queue.
    EXPECT_EQ(result.OffersQueue[1].Sequence, "p1 + p2 + p3");
}

TEST_F(OfferSelectionTest, DefaultSequenceQueuesOffersWithoutRecords) {
    Offers({{"a", Json::object()}});
    Location("Unpause", R"({"g": [["monetization"]]})", R"({"monetization": {"default": [["a", "b"]]}})");
    auto result = Engine()->GetLocationScenario(ScenarioLocation::Unpause);
    ASSERT_EQ(Ids(result), (std::vector<std::string>{"a", "b"}));
    // Only the first offer decides whether a default sequence is taken; b follows without a
    // record. Code that walks the queue must therefore expect a null Data.
    EXPECT_FALSE(result.OffersQueue[1].Data);
}

TEST_F(OfferSelectionTest, AnUnknownCategoryFailsItsOwnVisitOnly) {
    Offers({{"x", Json::object()}, {"a", Json::object()}});
    // bonus has offers but is not a known category, and nowhere has no offers at all. Both visits
    // fail and set the error flag, and the ad category after them is still handled.
    Location("Unpause", R"({"g": [["bonus", "nowhere", "ad"]]})",
             R"({"bonus": {"default": [["x"]]}, "ad": {"default": [["a"]]}})");
    auto result = Engine()->GetLocationScenario(ScenarioLocation::Unpause);
    // The error flag does not mean an empty queue; the offers that could be found are delivered
    // with it.
    EXPECT_TRUE(result.ProcessingError);
    EXPECT_EQ(Ids(result), std::vector<std::string>{"a"});
    EXPECT_TRUE(AnyEventStartsWith("AddDefaultOfferSequenceToQueue_"));
    EXPECT_TRUE(AnyEventStartsWith("ParseOfferCategory_"));
}

TEST_F(OfferSelectionTest, LocalesAreComparedIgnoringCase) {
    const std::vector<std::pair<Json, bool>> cases = {{nullptr, true}, {"", true}, {"*", true}, {"en", true},
                                                      {"EN", true},    {"de", false}, {"en-US", false}};
    // The whole locale is compared, so en-US does not match en. A missing or empty locale and the
    // star admit every player.
    for (const auto& [locale, allowed] : cases) {
        SCOPED_TRACE(locale.dump());
        tags.tags = Json::object();
        Json record = Json::object();
        // The null case leaves the member out of the record instead of storing a null.
        if (!locale.is_null()) record["locale"] = locale;
        Offers({{"a", record}});
        Location("Unpause", R"({"g": [["monetization"]]})", R"({"monetization": {"default": [["a"]]}})");
        EXPECT_EQ(Engine()->GetLocationScenario(ScenarioLocation::Unpause).OffersQueue.size(), allowed ? 1u : 0u);
    }
}

TEST_F(OfferSelectionTest, ConditionOperators) {
    const std::vector<std::tuple<const char*, int, int, bool>> cases = {
        {">=", 3, 3, true}, {">", 3, 3, false}, {"<", 2, 3, true}, {"<=", 4, 3, false},
        {"=", 3, 3, true},  {"==", 3, 3, true}, {"!=", 3, 3, false}, {"!=", 2, 3, true}};
    // A single equals sign means the same as a double one.
    for (const auto& [op, left, right, expected] : cases) EXPECT_EQ(OffersUtils::Compare<int>(op, left, right), expected) << op;
    // Operators are matched exactly: a reversed one is not corrected and a leading space is not
    // trimmed.
    for (const char* bad : {"=>", " >=", "<>", ""}) {
        try {
            OffersUtils::Compare<int>(bad, 1, 1);
            // Reached only if Compare returned instead of throwing.
            ADD_FAILURE() << bad;
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), std::string("Invalid comparison operator: ") + bad);
        }
    }
}

TEST_F(OfferSelectionTest, DefaultConditionsRunInOrderAndABadOperatorIsReported) {
    Offers({{"a", {{"conditions", {{{"query", "q1"}, {"op", ">"}, {"value", 0}}, {{"query", "q2"}, {"op", "=>"}, {"value", 0}}}}}},
            {"b", Json::object()}});
    db.results = {{"q1", 0}, {"q2", 5}};
    Location("Unpause", R"({"g": [["monetization"]]})", R"({"monetization": {"default": [["a"], ["b"]]}})");
    EXPECT_EQ(Ids(Engine()->GetLocationScenario(ScenarioLocation::Unpause)), std::vector<std::string>{"b"});
    // The first condition is 0 > 0, so the second query, which would cost another database call,
    // is not run.
    EXPECT_EQ(db.queriesRun, std::vector<std::string>{"q1"});  // stops at the first that fails

    // Now the first condition holds and the second is reached. Its operator is invalid, which is
    // logged and counts as a failed condition, so the queue again falls to b.
    db.results["q1"] = 1;
    engine::Log::Capture log;
    EXPECT_EQ(Ids(Engine()->GetLocationScenario(ScenarioLocation::Unpause)), std::vector<std::string>{"b"});
    EXPECT_TRUE(log.Contains("FAILURE: CheckOfferConditions error: Invalid comparison operator: =>"));
}

TEST_F(OfferSelectionTest, AdPlacementsMergeByProviderAndPlacement) {
    // The two offers share the placement u1 of AdMob but differ in ad type and tag; the second one
    // also names another provider.
    Offers({{"i", {{"ad_data", {{"adType", "Interstitial"}, {"adProviders", {{{"provider", "AdMob"}, {"placement", "u1"}, {"tag", "first"}}}}}}}},
            {"r", {{"ad_data", {{"adType", "RewardedVideo"},
                                {"adProviders", {{{"provider", "AdMob"}, {"placement", "u1"}, {"tag", "second"}},
                                                 {{"provider", "Other"}, {"placement", "z"}}}}}}}},
            {"plain", Json::object()}});
    auto engine = Engine();
    auto placements = engine->GetAdPlacementsByProviders();
    ASSERT_EQ(placements.size(), 2u);
    EXPECT_EQ(placements.entries[0].first, "AdMob");
    const auto& admob = placements.entries[0].second;
    ASSERT_EQ(admob.size(), 1u);
    // The merged placement keeps the tag of the offer read first and collects the ad types of both
    // in reading order.
    EXPECT_EQ(admob[0]->Tag, "first");
    EXPECT_EQ(admob[0]->AdTypes, (std::vector<std::string>{"Interstitial", "RewardedVideo"}));
    EXPECT_EQ(engine->GetAdOffers("AdMob").size(), 2u);
    EXPECT_EQ(engine->GetAdOffers("Other").size(), 1u);
    // Provider names are compared with their case.
    EXPECT_TRUE(engine->GetAdOffers("admob").empty());
}

TEST_F(OfferSelectionTest, AssetBundlesListConfirmationViewsFirstAndEachOnce) {
    auto view = [](const char* url, const char* name) { return Json{{"assetBundleUrl", url}, {"prefabName", name}}; };
    Offers({{"a", {{"ui_data", {{"prefabData", view("http://x/a.bundle", "A")}, {"confirmPopup", {{"prefabData", {{"prefabName", "Confirm"}}}}}}}}},
            {"b", {{"ui_data", {{"prefabData", view("http://x/a.bundle", "B")}}}}},
            {"c", {{"ui_data", {{"prefabData", view("http://x/c.bundle", "C")}, {"confirmPopup", {{"prefabData", {{"prefabName", "Confirm"}}}}}}}}}});
    auto templates = Engine()->GetAssetBundlesConfig();
    std::vector<std::string> names;
    for (const auto& t : templates) names.push_back(t.templateName);
    // Confirm is named by two offers and listed once, ahead of the ordinary views. B is missing
    // because it shares its bundle address with A, which came first.
    EXPECT_EQ(names, (std::vector<std::string>{"Confirm", "A", "C"}));
}

TEST_F(OfferSelectionTest, TrayDisplayIsRecordedButLeavesThePriceFlow) {
    // The flow starts at tier_2 and moves one tier at a time; an expiration of 1 means that a
    // single counted display is enough to go down.
    tags.tags["od_pfconfig"] = {{"flows", {{"f", {{"firstOffer", "tier_2"}, {"expiration", 1}, {"downStep", 1}, {"upStep", 1}}}}}};
    tags.tags["od_tconfig"] = {{"items", {{"tier_1", 100}, {"tier_2", 200}, {"tier_3", 300}}}};
    Offers({{"a", Json::object()}});
    auto engine = Engine();
    OfferItem item;
    item.Id = "a";
    // The item is filled in by hand, as it does not come from a location's queue here.
    item.Data = *engine->OffersConfig->items.Find("a");
    ASSERT_EQ(engine->GetCurrentTier(), "tier_2");
    // A display in the tray is reported and stored like any other, but it does not count towards
    // the expiration.
    engine->OnOfferDisplay(item, ScenarioLocation::Tray, nullptr, 50, 0, 0);
    EXPECT_EQ(engine->GetCurrentTier(), "tier_2");
    EXPECT_TRUE(analytic->Calls("PriceFlowPerspective").empty());
    EXPECT_EQ(analytic->Calls("Offer"), std::vector<std::string>{"Offer(18,50,0,0)"});
    ASSERT_EQ(db.shows.size(), 1u);

    engine->OnOfferDisplay(item, ScenarioLocation::Unpause, nullptr, 50, 0, 0);  // expiration 1: down at once
    // One step down from tier_2. The price flow is reported once, for this display alone.
    EXPECT_EQ(engine->GetCurrentTier(), "tier_1");
    EXPECT_EQ(analytic->Calls("PriceFlowPerspective").size(), 1u);
}

TEST_F(OfferSelectionTest, ReadableNames) {
    // The separator goes between names, so a single name stands without one.
    EXPECT_EQ(OffersProvider::GetReadableName({"a", "b", "c"}), "a + b + c");
    EXPECT_EQ(OffersProvider::GetReadableName({"a"}), "a");
    EXPECT_EQ(OffersProvider::GetReadableName({}), "");
    EXPECT_EQ(OffersProvider::GetReadableName({""}), " + ");
}

}  // namespace
