/*
 * Checks the statistics kept in an SQLite file: sessions, offers, purchases and touches as they
 * are recorded, and the offer conditions that are queried from them. The tests call Database and
 * then mostly read the same file through a connection of their own, so they judge the stored rows
 * and not the object's memory. A session is started before rows are recorded, because they carry
 * its id, and purchases also carry the id of the offer shown last. Failures are looked for in the
 * captured log and, for condition queries, in the recorded analytics events.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "services/analytics/Analytic.h"
#include "offers/OffersUtils.h"
#include "services/Database.h"
#include "support/EngineFixture.h"
#include "support/SqlRows.h"
#include "support/RecordingAnalytic.h"

namespace {

enum class Loc : std::int32_t { Unpause = 3 };

// Read in binary mode, so that the damaged file and its kept copy can be compared byte by byte.
std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // next reader sees the whole content.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Analytics go to a recording double, which the tests can search for events and empty between
// queries.
class DatabaseTest : public EngineFixture {
protected:
    std::shared_ptr<test::RecordingAnalytic> analytics = std::make_shared<test::RecordingAnalytic>();

    void SetUp() override {
        EngineFixture::SetUp();
        Analytic::StartApplication({analytics});
    }

    // Runs SQL on its own connection (test set-up and checks).
    void Exec(const std::string& sql) {
        sqlite3* db = nullptr;
        // SQLite creates a missing file on opening, so Exec can also prepare a file before the
        // first Database exists, as the session error test does.
        ASSERT_EQ(sqlite3_open((DataDir() / "data6.db").string().c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
        // The text is copied before SQLite's buffer is freed, and the connection is closed before
        // the assertion, which leaves the function when it fails.
        std::string message = error ? error : "";
        sqlite3_free(error);
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK) << message;
    }
    // Rows of a query, each row's columns joined with "|" (NULL as "null").
    std::vector<std::string> Rows(const std::string& sql) { return test::SqlRows(DataDir() / "data6.db", sql); }
    // Turns a plain number into a location, so the rows can be compared with the same number.
    static ScenarioLocation Location(int n) { return static_cast<ScenarioLocation>(n); }
    // The fixed fields reappear in the expected rows: Offer("second") is stored as second, seq,
    // cat and type 2.
    static Database::OfferRecord Offer(const std::string& id) { return {id, "seq", "cat", 2}; }
};

TEST_F(DatabaseTest, FirstRunCreatesTheTablesAndTheFirstSession) {
    Database db;
    EXPECT_EQ(Rows("SELECT name FROM sqlite_master WHERE type IN ('table','index') AND name NOT LIKE 'sqlite_%' "
                   "ORDER BY name"),
              (std::vector<std::string>{"Offers", "Purchases", "Sessions", "Touches", "type_id_idex"}));
    // The arguments are the launch day and the launch number, the last two columns of the row
    // below. The end, the duration and the interval start at 0.
    db.RecordStartSession(1, 1);
    EXPECT_EQ(db.CurrentSessionId, 1);
    EXPECT_FALSE(db.INIT_SESSION_ERROR);
    EXPECT_EQ(Rows("SELECT ended_at, duration, passed_since_previous, launch_day, launch_num FROM Sessions"),
              std::vector<std::string>{"0|0|0|1|1"});
}

TEST_F(DatabaseTest, TheIntervalRunsFromStartToStartAndAnEarlierFileKeepsItsRows) {
    {
        // The inner scope destroys the first object before the file is changed and opened again,
        // like a run that has ended.
        Database first;
        first.RecordStartSession(1, 1);
        first.RecordEndSession();
    }
    // Move the first session 300 s back, with an end that must not count.
    Exec("UPDATE Sessions SET started_at = started_at - 300, ended_at = started_at - 10");
    Database second;
    second.RecordStartSession(1, 2);
    EXPECT_EQ(second.CurrentSessionId, 2);
    auto rows = Rows("SELECT passed_since_previous, launch_num FROM Sessions ORDER BY id");
    ASSERT_EQ(rows.size(), 2u);
    // A few seconds of slack for a loaded machine between the two starts.
    int interval = std::stoi(rows[1].substr(0, rows[1].find('|')));
    // The two ways of measuring differ clearly: from the earlier start it is about 300 s, from the
    // earlier end only about 10 s.
    EXPECT_TRUE(interval >= 300 && interval <= 305) << rows[1];
    EXPECT_EQ(rows[1].substr(rows[1].find('|')), "|2");
}

TEST_F(DatabaseTest, AnUnfinishedSessionStaysAtZeroAndAQuitRecordsTheEnd) {
    {
        Database killed;
        // Going out of scope without RecordEndSession stands for a run that was killed; its end
        // and duration stay 0.
        killed.RecordStartSession(1, 1);
    }
    Database next;
    next.RecordStartSession(1, 2);
    Exec("UPDATE Sessions SET started_at = started_at - 42 WHERE id = 2");
    // The start is moved back in the row and in the object alike, so the two still agree when the
    // duration is worked out.
    next.CurrentSessionStartedAt -= 42;
    next.RecordEndSession();
    auto rows = Rows("SELECT id, ended_at > 0, duration FROM Sessions ORDER BY id");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], "1|0|0");
    // Only the first digit of the duration is compared, so 42 to 49 pass and a slow tick does no
    // harm.
    EXPECT_EQ(rows[1].substr(0, 5), "2|1|4") << rows[1];  // 42 s, give or take a tick
}

TEST_F(DatabaseTest, OffersAreStoredAsGivenAndPurchasesLinkToTheNewest) {
    Database db;
    db.RecordStartSession(1, 1);
    // With no offer shown yet there is nothing to link to, so no row is written.
    db.RecordPurchase("before_any_offer", 1);
    EXPECT_TRUE(Rows("SELECT * FROM Purchases").empty());

    // Quotes, semicolons and SQL in the texts must come back unchanged as data. The tier 7 is read
    // from the end of the product id, and the balance is too large for 32 bits.
    db.RecordOfferShow({"it's; DROP TABLE Offers;--", "s\"q", "c;c", 4}, Location(3), std::string("pack_tier_7"),
                       5000000000LL, 1, 0);
    // Without a product id the tier is stored as -1.
    db.RecordOfferShow(Offer("second"), Location(5), std::nullopt, 10, 0, 0);
    EXPECT_EQ(db.LastShowedOfferId, 2);
    // This overload takes the tier itself, 9, in place of a product id, and has no type, which is
    // stored as null. The numbers after it are the balance, the user action and the converted
    // flag.
    db.RecordOfferShow("third", "s", "c", Location(1), 9, 1, 2, 3);
    EXPECT_EQ(db.LastShowedOfferId, 3);
    EXPECT_EQ(Rows("SELECT session_id, config_id, sequence_id, category_id, location_id, type, price_tier, "
                   "game_balance, user_action, converted, appeared_at > 0 FROM Offers ORDER BY id"),
              (std::vector<std::string>{"1|it's; DROP TABLE Offers;--|s\"q|c;c|3|4|7|5000000000|1|0|1",
                                        "1|second|seq|cat|5|2|-1|10|0|0|1", "1|third|s|c|1|null|9|1|2|3|1"}));

    // The link goes to the newest offer, id 3, although this product id was shown with offer 1.
    db.RecordPurchase("pack_tier_7", 1);
    db.RecordPurchase("other", 0);
    EXPECT_EQ(Rows("SELECT session_id, offer_id, product_id, status FROM Purchases ORDER BY id"),
              (std::vector<std::string>{"1|3|pack_tier_7|1", "1|3|other|0"}));
    db.RecordTouch(6);
    EXPECT_EQ(Rows("SELECT session_id, type_id FROM Touches"), std::vector<std::string>{"1|6"});
}

TEST_F(DatabaseTest, ConditionsCompareTheQueryResultWithTheirValue) {
    Database db;
    struct Case {
        std::string query, op;
        int value;
        bool met;
    } cases[] = {
        {"SELECT 5 AS result", ">=", 5, true},     {"SELECT 5 AS result", "=", 4, false},
        {"SELECT 5 AS result", "==", 4, false},    {"SELECT 5 AS result", "==", 5, true},
        {"SELECT 5 AS result", "!=", 4, true},     {"SELECT 5 AS result", "<", 6, true},
        {"SELECT 5 AS result", "<=", 4, false},    {"SELECT 5 AS result", ">", 5, false},
        {"SELECT COUNT(*) AS result FROM Offers", "=", 0, true},
    };
    // Both = and == mean equal. The last case counts an empty table, which still gives one row
    // with 0 and so is a usable result.
    for (const auto& c : cases)
        EXPECT_EQ(db.CheckOfferCondition(Database::Condition{c.query, c.op, c.value}), c.met) << c.query << c.op;
}

TEST_F(DatabaseTest, AQueryThatYieldsNoUsableResultIsNotMetAndReported) {
    Database db;
    // In turn: no column called result, no row at all because the table is empty, a text that is
    // no number, a syntax error, and a statement that writes.
    for (const std::string query : {"SELECT 5 AS other", "SELECT 1 AS result FROM Offers", "SELECT 'x' AS result",
                                    "SELEKT nonsense", "DELETE FROM Sessions RETURNING 1 AS result"}) {
        // A new capture and an emptied call list for each query, so the count of one line can't
        // include an earlier failure.
        engine::Log::Capture log;
        analytics->calls.clear();
        auto value = db.GetDB_Value({query, "=", 1});
        // Success 0 is what tells a failed query from one whose result really is 0.
        EXPECT_EQ(value, (std::map<std::string, int>{{"success", 0}, {"value", 0}})) << query;
        EXPECT_EQ(log.Lines().size(), 1u) << query;
        EXPECT_TRUE(log.Contains("FAILURE: GetDB_Value")) << query;
        ASSERT_FALSE(analytics->Calls("SendEvent").empty()) << query;
        // rfind with position 0 tests whether the event begins with this text; what follows the
        // name is left open.
        EXPECT_EQ(analytics->Calls("SendEvent").back().rfind("SendEvent(GetDB_Value _", 0), 0u) << query;
    }
    EXPECT_FALSE(db.CheckOfferCondition(Database::Condition{"", "=", 0}));
}

// Conditions come from the remote configuration: they may read the file and call functions,
// nothing else, and a runaway query is stopped.
TEST_F(DatabaseTest, AConditionThatWouldDoMoreThanReadIsRefusedLoggedAndNotMet) {
    Database db;
    db.RecordStartSession(1, 1);
    const std::string attached = (DataDir() / "other.db").string();
    struct Case {
        const char* what;
        std::string query;
    } cases[] = {
        {"write", "DELETE FROM Sessions RETURNING 1 AS result"},
        {"insert", "INSERT INTO Sessions (started_at) VALUES (1) RETURNING 1 AS result"},
        {"attach", "ATTACH DATABASE '" + attached + "' AS other"},
        {"second statement", "SELECT 1 AS result; DELETE FROM Sessions"},
        {"second select", "SELECT 1 AS result; SELECT 2 AS result"},
        {"pragma write", "PRAGMA user_version = 7"},
        {"extension", "SELECT load_extension('x') AS result"},
        {"endless CTE", "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT max(i) AS result FROM n"},
    };
    for (const auto& c : cases) {
        engine::Log::Capture log;
        // Compared with 1 on purpose: several of these statements would yield 1 if they ran, and
        // the condition would then be met.
        EXPECT_FALSE(db.CheckOfferCondition(Database::Condition{c.query, "=", 1})) << c.what;
        EXPECT_TRUE(log.Contains("FAILURE: GetDB_Value")) << c.what;
    }
    // Still just the session recorded above: neither the deletes, alone or behind a semicolon, nor
    // the insert took effect.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM Sessions"), std::vector<std::string>{"1"});
    EXPECT_EQ(Rows("PRAGMA user_version"), std::vector<std::string>{"0"});
    EXPECT_FALSE(std::filesystem::exists(attached));

    // What conditions are for still works: reads, functions, a bounded CTE, a trailing ";".
    EXPECT_TRUE(db.CheckOfferCondition(Database::Condition{"SELECT COUNT(*) AS result FROM Sessions;", "=", 1}));
    // A comment after the query is not taken for a second statement.
    EXPECT_TRUE(db.CheckOfferCondition(Database::Condition{"SELECT abs(-3) AS result -- note", "==", 3}));
    // The recursion ends by itself at 100, so this query passes where the endless one above is
    // stopped.
    EXPECT_TRUE(db.CheckOfferCondition(Database::Condition{
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100) SELECT max(i) AS result FROM n",
        ">=", 100}));
}

TEST_F(DatabaseTest, TheHistoryListsTheNewestPurchaseOffersAndKeepsTheFileOpenUntilDropped) {
    Database db;
    db.RecordStartSession(1, 1);
    // Type 0 is what the history lists here; the record from Offer() has type 2 and must be left
    // out, though it is the newest.
    Database::OfferRecord purchase{"buy", "s", "c", 0};
    // The loop counter is stored as the balance, which lets the rows be told apart later.
    for (int i = 0; i < 3; ++i) db.RecordOfferShow(purchase, Location(1), std::nullopt, i, 0, 0);
    db.RecordOfferShow(Offer("ad"), Location(1), std::nullopt, 9, 0, 0);
    // The history can be null, so a caller has to check it before stepping through it.
    EXPECT_EQ(db.GetOffersHistory(0, 0), nullptr);
    {
        auto history = db.GetOffersHistory(2, 1);
        ASSERT_NE(history, nullptr);
        std::vector<long long> balances;
        while (history->Step()) balances.push_back(history->Int("game_balance"));
        // Of the three purchase offers with balances 0, 1 and 2, the two newest come back, newest
        // first.
        EXPECT_EQ(balances, (std::vector<long long>{2, 1}));
    }
    db.RecordPurchase("p", 1);  // the file was closed again, so operations go on
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM Purchases"), std::vector<std::string>{"1"});
}

TEST_F(DatabaseTest, AListStopsAtTheFirstUnmetConditionAndAnUnknownOperatorFails) {
    Database db;
    const Database::Condition met{"SELECT 1 AS result", "=", 1};
    const Database::Condition notMet{"SELECT 1 AS result", "=", 2};
    // Would log a failure if it ran.
    const Database::Condition broken{"SELECT 1 AS nothing", "=", 1};
    engine::Log::Capture log;
    // The list ends at notMet. Had broken been run as well, it would have left a line in the log,
    // which is checked next.
    EXPECT_FALSE(db.IsQueriesListAllowed({met, notMet, broken}));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(db.IsQueriesListAllowed({met, met}));
    // An empty list is refused, not taken as met for want of a failing condition.
    EXPECT_FALSE(db.IsQueriesListAllowed({}));

    try {
        db.CheckOfferCondition(Database::Condition{"SELECT 1 AS result", "=>", 1});
        // Reached only when nothing was thrown.
        ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Invalid comparison operator: =>");
    }
    log.Clear();
    // The same unknown operator that throws from the single check is caught in the list check,
    // which logs it and answers false.
    EXPECT_FALSE(db.IsQueriesListAllowed({met, {"SELECT 1 AS result", "=>", 1}}));
    EXPECT_TRUE(log.Contains("FAILURE: IsQueriesListAllowed"));
}

TEST_F(DatabaseTest, ASessionErrorStopsOfferAndPurchaseRowsButNotConditionsOrTheEnd) {
    // A file whose Sessions is a view without started_at: counting works, reading the start fails.
    Exec("CREATE TABLE Old (id INTEGER); INSERT INTO Old VALUES (1); CREATE VIEW Sessions AS SELECT id FROM Old;");
    Database db;
    engine::Log::Capture log;
    db.RecordStartSession(1, 2);
    EXPECT_TRUE(db.INIT_SESSION_ERROR);
    // -1 stands for no session.
    EXPECT_EQ(db.CurrentSessionId, -1);
    EXPECT_TRUE(log.Contains("FAILURE: GetLastSessionEnd"));
    EXPECT_TRUE(log.Contains("FAILURE: RecordStarSession:GetAbsenceInterval - no session will be recorded"));

    db.RecordOfferShow(Offer("o"), Location(1), std::nullopt, 1, 1, 1);
    db.RecordPurchase("p", 1);
    EXPECT_TRUE(Rows("SELECT * FROM Offers").empty());
    EXPECT_TRUE(Rows("SELECT * FROM Purchases").empty());
    // Conditions go on working because they only query the file and need no session id.
    EXPECT_TRUE(db.CheckOfferCondition(Database::Condition{"SELECT 2 AS result", ">", 1}));
    log.Clear();
    // The end is still attempted after a failed start, and its failure shows in the log.
    db.RecordEndSession();
    EXPECT_TRUE(log.Contains("FAILURE: RecordEndSession"));
}

// A damaged file (a cut copy of a real one, or no database at all) would fail every later run: it
// is kept aside and the statistics start again.
TEST_F(DatabaseTest, ADamagedFileIsKeptAsideAndANewOneRecordsTheSession) {
    const std::filesystem::path file = DataDir() / "data6.db", aside = DataDir() / "data6.db.corrupt";
    {
        Database first;
        first.RecordStartSession(1, 1);
        first.RecordEndSession();
    }
    const std::string whole = ReadBytes(file);
    // Makes certain that the first 3000 bytes really are a cut copy and not the whole file.
    ASSERT_GT(whole.size(), 4096u);
    // The first sample still begins like a database but lacks its rest; the second has nothing of
    // one from the first byte on.
    for (const std::string& damaged : {whole.substr(0, 3000), std::string(5000, 'x')}) {
        SCOPED_TRACE(damaged.substr(0, 16));
        // Removes the copy left by the round before, so the comparison below can only succeed with
        // a file set aside in this round.
        std::filesystem::remove(aside);
        WriteBytes(file, damaged);
        engine::Log::Capture log;
        Database db;
        // Nothing but the constructor has run so far, so the damage is found and dealt with there,
        // before any session starts.
        EXPECT_TRUE(log.Contains("Failed to create tables with error"));
        EXPECT_TRUE(log.Contains("data6.db.corrupt"));
        EXPECT_EQ(ReadBytes(aside), damaged);
        db.RecordStartSession(1, 2);
        EXPECT_FALSE(db.INIT_SESSION_ERROR);
        // Numbering begins at 1 again, which shows that the new file took over no rows from the
        // damaged one.
        EXPECT_EQ(db.CurrentSessionId, 1);
        db.RecordOfferShow(Offer("o"), Location(1), std::nullopt, 1, 1, 1);
        EXPECT_EQ(Rows("SELECT config_id FROM Offers"), std::vector<std::string>{"o"});
    }
}

TEST_F(DatabaseTest, ExistenceChecksAndIntersectionText) {
    Database db;
    // The text overload only asks whether the query returns a row: the same query fails here and
    // holds once a session exists.
    EXPECT_FALSE(db.CheckOfferCondition(std::string("SELECT id FROM Sessions;")));
    db.RecordStartSession(1, 1);
    EXPECT_TRUE(db.CheckOfferCondition(std::string("SELECT id FROM Sessions;")));
    EXPECT_FALSE(db.CheckOfferCondition(std::string()));
    EXPECT_FALSE(db.GetQueriesIntersection({}).has_value());
    // Each query becomes a single row of 1 or 0, and INTERSECT keeps a row only where they agree,
    // so a 1 and a 0 leave nothing. The first query's semicolon has to go, as it would end the
    // statement inside the brackets. The text is compared exactly, including the double space
    // after SELECT 1.
    EXPECT_EQ(db.GetQueriesIntersection({"SELECT 1;", "SELECT 2"}),
              "SELECT CASE WHEN EXISTS ( SELECT 1  ) THEN CAST(1 AS BIT) ELSE CAST(0 AS BIT) END AS 'met' INTERSECT "
              "SELECT CASE WHEN EXISTS ( SELECT 2 ) THEN CAST(1 AS BIT) ELSE CAST(0 AS BIT) END AS 'met'");
}

// The row's tier and the engine's tier of one product id agree.
TEST(DatabaseTierTest, TheTierIsTheEnginesReadingOfTheProductId) {
    // Covers a number after a prefix, a bare number, endings without a number and one with a space
    // before it. Only the agreement of the two functions is tested here.
    for (const char* id : {"coins_tier_12", "regular_tier_3", "12", "coins_x", "coins_", "tier_ 4"})
        EXPECT_EQ(Database::GetTierNum(id), OffersUtils::GetTierNum(std::string(id))) << id;
    // Pins one real value, since two functions that were wrong in the same way would still agree
    // above.
    EXPECT_EQ(Database::GetTierNum("coins_tier_12"), 12);
}

}  // namespace
