/*
 * Records play statistics in a local SQLite file and answers condition queries from it. Recording
 * follows one pattern: Opened opens the shared connection, a Statement prepares, binds and runs,
 * and the connection closes again on success or exception. RecordStartSession has to come first,
 * because the row id it stores in CurrentSessionId is stamped on later offers, purchases and
 * touches; an inserted offer likewise leaves its id for the purchases after it. An error while
 * starting a session or reading back an id sets INIT_SESSION_ERROR, which turns those later
 * records into no-ops. Condition SQL goes through RunConfiguredQuery, on a separate read-only
 * connection.
 */
#include "services/Database.h"

#include <sqlite3.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "framework/log/Logger.h"
#include "framework/log/LoggerGroups.h"
#include "offers/OffersUtils.h"
#include "platform/storage/Paths.h"
#include "services/analytics/Analytic.h"

namespace {
// An SQLite failure with its result code, so a damaged file can be told from other errors.
struct SqlError : std::runtime_error {
    // The low byte of an SQLite result is its primary code, so extended codes compare equal to the
    // plain constants: 779, a corrupt index, gives 779 & 0xff = 11, which is SQLITE_CORRUPT.
    SqlError(sqlite3* db, int rc) : std::runtime_error(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)), code(rc & 0xff) {}
    int code;
};
}  // namespace

// One prepared statement on the open connection; values are always bound, never spliced in.
class Database::Statement {
public:
    // A failed prepare leaves stmt_ null, so nothing leaks although the destructor does not run
    // after a throwing constructor. Text with only blanks or comments prepares without error but
    // yields no statement, hence the last check.
    Statement(sqlite3* db, const std::string& sql) : db_(db) {
        if (!db_) throw std::runtime_error("database is not open");
        if (int rc = sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &stmt_, nullptr); rc != SQLITE_OK)
            throw SqlError(db_, rc);
        if (!stmt_) throw std::runtime_error("empty statement");
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameter indexes start at 1, matching ?1 in the SQL. Each Bind returns the statement so
    // that calls can be chained up to Run.
    Statement& Bind(int index, long long value) { return Check(sqlite3_bind_int64(stmt_, index, value)); }
    Statement& Bind(int index, const std::string& value) {
        // SQLITE_TRANSIENT makes SQLite take its own copy, so the string may be a temporary that
        // is gone before Step runs.
        return Check(sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT));
    }
    Statement& BindNull(int index) { return Check(sqlite3_bind_null(stmt_, index)); }

    // True while a row is available.
    bool Step() {
        int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        throw SqlError(db_, rc);
    }
    void Run() {
        while (Step()) {
        }
    }
    // The integer column of the current row with that name.
    long long Int(const std::string& name) const {
        // Valid only after Step returned true. Columns are matched by exact name and the first
        // match wins; NULL, text and real values throw instead of being converted to a number.
        for (int i = 0; i < sqlite3_column_count(stmt_); ++i) {
            if (name != sqlite3_column_name(stmt_, i)) continue;
            if (sqlite3_column_type(stmt_, i) != SQLITE_INTEGER)
                throw std::runtime_error("column '" + name + "' is not an integer");
            return sqlite3_column_int64(stmt_, i);
        }
        throw std::runtime_error("no column '" + name + "'");
    }

private:
    Statement& Check(int rc) {
        // Binding errors are plain runtime errors, not SqlError, so they can't trigger the
        // damaged-file handling in CreateTablesQuery.
        if (rc != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db_));
        return *this;
    }
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

namespace {

// Closes the file however the operation ends.
template <class Fn>
auto Opened(Database& db, void (Database::*open)(), void (Database::*close)(), Fn&& fn) {
    (db.*open)();
    // The open call stands outside the try on purpose of scope: if it throws, for instance because
    // a History still holds the connection, that existing connection is not closed here.
    try {
        // A void result can't be stored in a variable, so operations without an answer need a
        // branch of their own.
        if constexpr (std::is_void_v<decltype(fn())>) {
            fn();
            (db.*close)();
        } else {
            // The answer is taken out before the close. Statements local to fn are already
            // finalized by then, since they end with its scope.
            auto result = fn();
            (db.*close)();
            return result;
        }
    } catch (...) {
        (db.*close)();
        throw;
    }
}

// Each semicolon becomes a blank, so a select written as "SELECT 1;" can stand inside EXISTS ( ...
// ), where a semicolon would end the statement early. Semicolons in quoted text are replaced too.
std::string WithoutSemicolons(std::string text) {
    for (auto& c : text)
        if (c == ';') c = ' ';
    return text;
}

}  // namespace

Database::Database() {
    // The list runs in order at each construction. IF NOT EXISTS leaves present tables and their
    // rows alone, so a column added to a CREATE TABLE here does not reach a file that already has
    // that table. The strftime defaults fill in the insertion times that the INSERT statements
    // below leave out.
    QUERY_INIT_DB_ARR = {
        "PRAGMA foreign_keys = OFF;",
        "CREATE TABLE IF NOT EXISTS Purchases (id INTEGER PRIMARY KEY AUTOINCREMENT, session_id INTEGER REFERENCES "
        "Sessions (id), offer_id INTEGER REFERENCES Offers (id), product_id TEXT, status INTEGER DEFAULT (-1), "
        "inserted_at INTEGER DEFAULT (strftime('%s', 'now')));",
        "CREATE TABLE IF NOT EXISTS Touches (id INTEGER PRIMARY KEY AUTOINCREMENT, session_id INTEGER REFERENCES "
        "Sessions (id), type_id INTEGER, extra_data_1 TEXT, extra_data_2 TEXT, extra_data_3 TEXT, inserted_at "
        "INTEGER DEFAULT (strftime('%s', 'now')));",
        "CREATE TABLE IF NOT EXISTS Sessions (id INTEGER PRIMARY KEY AUTOINCREMENT, started_at INTEGER, ended_at "
        "INTEGER DEFAULT (0), duration INTEGER DEFAULT (0), passed_since_previous INTEGER, launch_day INTEGER, "
        "launch_num INTEGER);",
        "CREATE TABLE IF NOT EXISTS Offers (id INTEGER PRIMARY KEY AUTOINCREMENT, session_id INTEGER REFERENCES "
        "Sessions (id), config_id TEXT, sequence_id TEXT, category_id TEXT, location_id INTEGER, type INTEGER, "
        "price_tier INTEGER, game_balance INTEGER, user_action INTEGER DEFAULT (0), converted INTEGER DEFAULT (0), "
        "appeared_at INTEGER DEFAULT (strftime('%s', 'now')));",
        "CREATE INDEX IF NOT EXISTS type_id_idex ON Touches (type_id);",
        "PRAGMA foreign_keys = ON;",
    };
    Initialize();
}

// Does nothing when the last operation already closed the connection.
Database::~Database() { Close(); }

std::string Database::FilePath() const { return (engine::Paths::DataDir() / FILE_NAME).string(); }

// Whole seconds since 1970, the same unit as strftime('%s', 'now') in the table defaults, so times
// from both sources can be compared.
std::int64_t Database::Now() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

// Writes the error line and, unless eventFormat is null, sends the same message to analytics.
// Table creation passes null and so only logs.
void Database::Fail(const char* lineFormat, const char* eventFormat, const std::string& message) {
    Logger::LogErrorFormat(lineFormat, LoggerGroups::DATABASE, message);
    if (eventFormat) Analytic::SendEventFormat(eventFormat, message);
}

void Database::Initialize() { CreateTablesQuery(); }

void Database::CreateTablesQuery() {
    // At most two passes. If the first meets a damaged file and the rename works, the second
    // creates the tables in a fresh file; a failure in the second pass ends the loop whatever its
    // code.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            Opened(*this, &Database::Open, &Database::Close, [&] {
                // Each temporary Statement is finalized at the end of its own loop pass, before
                // the next one is prepared and before the file is closed.
                for (const auto& sql : QUERY_INIT_DB_ARR) Statement(sqLiteDb, sql).Run();
            });
            return;
        } catch (const SqlError& e) {
            Fail("Failed to create tables with error {0}", nullptr, e.what());
            // Only the codes for a corrupt file or one that is no database lead to a retry. A
            // locked file or a full disk, for example, leaves the file in place.
            if (attempt > 0 || (e.code != SQLITE_CORRUPT && e.code != SQLITE_NOTADB)) return;
            // A damaged file would fail every operation of every later run: it is kept aside for
            // a look and the statistics start again in a new one.
            const std::string path = FilePath(), aside = path + ".corrupt";
            std::error_code ec;
            // Opened has closed the connection by now, so the file can be moved. The error_code
            // form reports failure without throwing out of this handler. An earlier file under the
            // ".corrupt" name is replaced.
            std::filesystem::rename(path, aside, ec);
            if (ec) {
                Logger::LogErrorFormat("Could not move the damaged {0} aside: {1}", LoggerGroups::DATABASE, path, ec.message());
                return;
            }
            Logger::LogErrorFormat("The damaged {0} is kept as {1}; a new one is started", LoggerGroups::DATABASE, path, aside);
        } catch (const std::exception& e) {
            // Failures of Open land here as well, since they are not SqlError; they are logged and
            // not retried.
            Fail("Failed to create tables with error {0}", nullptr, e.what());
            return;
        }
    }
}

void Database::Open() {
    // Only one shared connection may exist at a time. A live History keeps it open, so recording
    // attempted meanwhile ends in this error.
    if (sqLiteDb) throw std::runtime_error("database is already open");
    std::string path = FilePath();
    Logger::LogFormat("DB File Path {0}", path);
    sqlite3* db = nullptr;
    // SQLite creates a missing file but not a missing directory. It reads the file lazily, so
    // damage usually shows at the first statement that touches it rather than here.
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open can still return a handle that has to be closed. The message is copied
        // first because its text belongs to that handle.
        std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        throw std::runtime_error(message);
    }
    // The member is set only after success, so a non-null sqLiteDb means an open connection.
    sqLiteDb = db;
}

void Database::Close() {
    if (!sqLiteDb) return;
    // The v2 form accepts statements that are not yet finalized: the connection is then released
    // once the last of them is.
    sqlite3_close_v2(sqLiteDb);
    sqLiteDb = nullptr;
}

void Database::RecordStartSession(int launch_day, int launch_num) {
    // This has to be set before GetAbsenceInterval, which subtracts the previous start from it.
    CurrentSessionStartedAt = Now();
    int interval = GetAbsenceInterval();
    // Both lookups behind the interval report failure through this flag. Nothing in this class
    // clears it, so one failure stops offer, purchase and touch records for as long as the object
    // keeps it set.
    if (INIT_SESSION_ERROR) {
        Logger::LogError("FAILURE: RecordStarSession:GetAbsenceInterval - no session will be recorded",
                         LoggerGroups::DATABASE);
        Analytic::SendEvent("RecordStarSession:GetAbsenceInterval- no session will be recorded");
        return;
    }
    PushStartSessionRecord(CurrentSessionStartedAt, interval, launch_day, launch_num);
}

std::int64_t Database::GetAbsenceInterval() {
    // 0 stands for the very first session. A failed count returns false and goes on to the next
    // lookup, but the error flag is already set by then.
    if (IsFirstSessionLaunch()) return 0;
    std::int64_t last = GetLastSessionEnd();
    // With a previous start of 1000 and a current one of 1600 the interval is 600; -1 marks a
    // failed lookup and is passed on unchanged.
    return last == -1 ? -1 : CurrentSessionStartedAt - last;
}

bool Database::IsFirstSessionLaunch() {
    try {
        auto rows = Opened(*this, &Database::Open, &Database::Close, [&] {
            Statement count(sqLiteDb, "SELECT COUNT(*) AS num_rows FROM Sessions;");
            // COUNT(*) yields one row even for an empty table, so a missing row is treated as an
            // error and not as a first launch.
            if (!count.Step()) throw std::runtime_error("no row");
            return count.Int("num_rows");
        });
        Logger::LogFormat("NOTICE: IsFirstSessionLaunch num_rows {0}", rows);
        return rows == 0;
    } catch (const std::exception& e) {
        INIT_SESSION_ERROR = true;
        Fail("FAILURE: PushStartSessionRecordstarted_at {0}", "PushStartSessionRecordstarted_at _{0}", e.what());
        return false;
    }
}

// The newest session's start: the interval runs from start to start.
std::int64_t Database::GetLastSessionEnd() {
    try {
        return Opened(*this, &Database::Open, &Database::Close, [&] {
            // AUTOINCREMENT ids only grow, so the highest id is the newest session even if the
            // device clock was set back. The new session is not inserted yet at this point.
            Statement last(sqLiteDb, "SELECT started_at FROM Sessions ORDER BY id DESC LIMIT 1;");
            if (!last.Step()) throw std::runtime_error("no session row");
            return static_cast<std::int64_t>(last.Int("started_at"));
        });
    } catch (const std::exception& e) {
        INIT_SESSION_ERROR = true;
        Fail("FAILURE: GetLastSessionEnd {0}", "GetLastSessionEnd_{0}", e.what());
        return -1;
    }
}

void Database::PushStartSessionRecord(std::int64_t started_at, std::int64_t since_last_interval, int launch_day,
                                      int launch_num) {
    try {
        Opened(*this, &Database::Open, &Database::Close, [&] {
            // ended_at and duration are left at their default 0 until RecordEndSession fills them,
            // so a session that was never ended keeps 0 in both.
            Statement(sqLiteDb,
                      "INSERT INTO Sessions (started_at, passed_since_previous, launch_day, launch_num) "
                      "VALUES (?1, ?2, ?3, ?4);")
                .Bind(1, static_cast<long long>(started_at))
                .Bind(2, static_cast<long long>(since_last_interval))
                .Bind(3, launch_day)
                .Bind(4, launch_num)
                .Run();
            // The id has to be read before the connection closes, because last_insert_rowid()
            // belongs to the connection and would be 0 on a newly opened one.
            CurrentSessionId = GetLastInsertedId();
            Logger::LogFormat("NOTICE: PushStartSessionRecord CurrentSessionId {0}", CurrentSessionId);
        });
    } catch (const std::exception& e) {
        INIT_SESSION_ERROR = true;
        Fail("FAILURE: PushStartSessionRecordstarted_at {0}", "PushStartSessionRecordstarted_at _{0}", e.what());
    }
}

// Needs a connection that is already open, so it is called from inside an Opened block right after
// the insert. It catches its own errors: the caller carries on with -1, and the error flag blocks
// later records.
int Database::GetLastInsertedId() {
    try {
        Statement last(sqLiteDb, "SELECT last_insert_rowid() AS id;");
        if (!last.Step()) throw std::runtime_error("no row");
        return static_cast<int>(last.Int("id"));
    } catch (const std::exception& e) {
        INIT_SESSION_ERROR = true;
        Fail("FAILURE: GetLastSessionEnd {0}", "GetLastSessionEnd_{0}", e.what());
        return -1;
    }
}

void Database::RecordEndSession() {
    std::int64_t endedAt = Now();
    try {
        Opened(*this, &Database::Open, &Database::Close, [&] {
            // If no session was recorded, CurrentSessionId is still -1 and the update matches no
            // row, which SQLite does not count as an error. A second call overwrites the end:
            // start 1000 and end 1300 store 300, a later end at 1500 stores 500.
            Statement(sqLiteDb, "UPDATE Sessions SET ended_at = ?1, duration = ?2 WHERE id = ?3;")
                .Bind(1, static_cast<long long>(endedAt))
                .Bind(2, static_cast<long long>(endedAt - CurrentSessionStartedAt))
                .Bind(3, CurrentSessionId)
                .Run();
        });
    } catch (const std::exception& e) {
        Fail("FAILURE: RecordEndSession {0}", "RecordEndSession _{0}", e.what());
    }
}

void Database::RecordOfferShow(const OfferRecord& offer, ScenarioLocation location_id,
                               const std::optional<std::string>& realProductId, long long game_balance,
                               int user_action, int converted) {
    if (INIT_SESSION_ERROR) return;
    LogObject("RecordOfferShow OfferItem ", engine::Json{{"Id", offer.id}, {"Sequence", offer.sequence},
                                                         {"Category", offer.category},
                                                         {"CategoryType", offer.categoryType}});
    LogObject("RecordOfferShow game_balance ", game_balance);
    LogObject("RecordOfferShow user_action ", user_action);
    LogObject("RecordOfferShow CurrentSessionId ", CurrentSessionId);
    if (realProductId) LogObject("RecordOfferShow product.real_product_is ", *realProductId);
    // A tier of -1 is stored when the offer has no priced product.
    int tierNum = realProductId ? GetTierNum(*realProductId) : -1;
    LogObject("RecordOfferShow tierNum ", tierNum);
    InsertOffer(offer.id, offer.sequence, offer.category, location_id, offer.categoryType, tierNum, game_balance,
                user_action, converted);
}

void Database::RecordOfferShow(const std::string& config_id, const std::string& secuence_id,
                               const std::string& category_id, ScenarioLocation location_id, int price_tier,
                               long long game_balance, int user_action, int converted) {
    if (INIT_SESSION_ERROR) return;
    // nullopt is stored as NULL in the type column. GetOffersHistory filters on type = 0, which
    // NULL never matches, so rows written through this overload don't appear in the history.
    InsertOffer(config_id, secuence_id, category_id, location_id, std::nullopt, price_tier, game_balance, user_action,
                converted);
}

// Shared end of both RecordOfferShow overloads, which check INIT_SESSION_ERROR before calling it.
void Database::InsertOffer(const std::string& config_id, const std::string& sequence_id,
                           const std::string& category_id, ScenarioLocation location_id, std::optional<int> type,
                           int price_tier, long long game_balance, int user_action, int converted) {
    try {
        Opened(*this, &Database::Open, &Database::Close, [&] {
            Statement insert(sqLiteDb,
                             "INSERT INTO Offers (session_id, config_id, sequence_id, category_id, location_id, type, "
                             "price_tier, game_balance, user_action, converted) "
                             "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10);");
            insert.Bind(1, CurrentSessionId)
                .Bind(2, config_id)
                .Bind(3, sequence_id)
                .Bind(4, category_id)
                .Bind(5, static_cast<long long>(location_id));
            // NULL and 0 have to stay distinct here, since 0 is a real type that the history query
            // selects.
            if (type) insert.Bind(6, *type);
            else insert.BindNull(6);
            insert.Bind(7, price_tier).Bind(8, game_balance).Bind(9, user_action).Bind(10, converted).Run();
            // Read on the same connection as the insert. RecordPurchase uses this id until the
            // next offer is inserted.
            LastShowedOfferId = GetLastInsertedId();
            Logger::LogFormat("NOTICE: RecordOfferShow LastOfferShowed {0}", LastShowedOfferId);
        });
    } catch (const std::exception& e) {
        Fail("FAILURE: RecordOfferShow {0}", "RecordOfferShow _{0}", e.what());
    }
}

void Database::RecordPurchase(const std::string& productId, int status) {
    // A purchase needs an offer to point to, so nothing is written before the first recorded
    // offer. The id is not reset afterwards: two purchases after one offer both refer to that
    // offer.
    if (INIT_SESSION_ERROR || LastShowedOfferId == -1) return;
    try {
        Opened(*this, &Database::Open, &Database::Close, [&] {
            Statement(sqLiteDb,
                      "INSERT INTO Purchases (session_id, offer_id, product_id, status) VALUES (?1, ?2, ?3, ?4);")
                .Bind(1, CurrentSessionId)
                .Bind(2, LastShowedOfferId)
                .Bind(3, productId)
                .Bind(4, status)
                .Run();
        });
    } catch (const std::exception& e) {
        Fail("FAILURE: RecordPurchase {0}", "RecordPurchase _{0}", e.what());
    }
}

void Database::RecordTouch(int type) {
    if (INIT_SESSION_ERROR) return;
    try {
        Opened(*this, &Database::Open, &Database::Close, [&] {
            // The extra_data columns are not named and stay NULL; inserted_at comes from its
            // default.
            Statement(sqLiteDb, "INSERT INTO Touches (session_id, type_id) VALUES (?1, ?2);")
                .Bind(1, CurrentSessionId)
                .Bind(2, type)
                .Run();
        });
    } catch (const std::exception& e) {
        Fail("FAILURE: RecordTouch {0}", "RecordTouch _{0}", e.what());
    }
}

std::map<std::string, int> Database::GetDB_Value(const Condition& condition) {
    // "success" separates a query that really answered 0 from one that failed, since "value" is 0
    // in both cases.
    std::map<std::string, int> result{{"success", 0}, {"value", 0}};
    if (condition.query.empty()) {
        Logger::LogErrorFormat("ERROR: CheckOfferCondition - empty query _{0}", LoggerGroups::DATABASE,
                               "op " + condition.op + " value " + std::to_string(condition.value));
        return result;
    }
    try {
        int value = static_cast<int>(RunConfiguredQuery(condition.query, "result"));
        result["value"] = value;
        result["success"] = 1;
        Logger::LogFormat("CheckOfferCondition - result {0}", value);
    } catch (const std::exception& e) {
        Fail("FAILURE: GetDB_Value {0}", "GetDB_Value _{0}", e.what());
    }
    return result;
}

bool Database::CheckOfferCondition(const Condition& condition) {
    auto value = GetDB_Value(condition);
    // A failed query counts as not met whatever the operator is. Without this check its
    // placeholder 0 would satisfy a condition such as "< 5".
    if (value["success"] == 0) return false;
    return Compare(condition.op, value["value"], condition.value);
}

bool Database::IsQueriesListAllowed(const std::vector<Condition>& conditions) {
    // An empty list is refused, not treated as trivially met.
    if (conditions.empty()) {
        Logger::LogErrorFormat("ERROR: IsQueriesListAllowed - empty query _{0}", LoggerGroups::DATABASE,
                               "no conditions");
        return false;
    }
    try {
        // Conditions are joined by AND and checking stops at the first one not met, so later
        // queries are not run. An exception from Compare over an unknown operator is caught below
        // and refuses the whole list.
        for (const auto& condition : conditions)
            if (!CheckOfferCondition(condition)) return false;
        return true;
    } catch (const std::exception& e) {
        Fail("FAILURE: IsQueriesListAllowed {0}", "IsQueriesListAllowed _{0}", e.what());
        return false;
    }
}

bool Database::CheckOfferCondition(const std::string& select) {
    if (select.empty()) return false;
    try {
        // The select is wrapped so that it yields exactly one integer, 1 if it has a row and 0 if
        // not. The alias has to match the column name passed to RunConfiguredQuery.
        std::string sql = "SELECT CASE WHEN EXISTS (" + WithoutSemicolons(select) +
                          ") THEN CAST(1 AS BIT) ELSE CAST(0 AS BIT) END AS 'allowed';";
        auto allowed = RunConfiguredQuery(sql, "allowed");
        Logger::LogFormat("CheckOfferCondition - result {0}", allowed);
        return allowed == 1;
    } catch (const std::exception& e) {
        Fail("FAILURE: CheckOfferCondition_at {0}", "CheckOfferCondition _{0}", e.what());
        return false;
    }
}

std::optional<std::string> Database::GetQueriesIntersection(const std::vector<std::string>& queries) {
    if (queries.empty()) return std::nullopt;
    std::string text;
    // Each part yields a single 1 or 0 and INTERSECT keeps what all parts share. Two queries that
    // both find rows give 1, two that both find none give 0, and a mixed pair gives no row, so a
    // reader has to look at the value and not just for a row.
    for (size_t i = 0; i < queries.size(); ++i) {
        if (i) text += " INTERSECT ";
        text += "SELECT CASE WHEN EXISTS ( " + queries[i] + " ) THEN CAST(1 AS BIT) ELSE CAST(0 AS BIT) END AS 'met'";
    }
    return WithoutSemicolons(text);
}

bool Database::Compare(const std::string& op, int left, int right) { return OffersUtils::Compare(op, left, right); }

// The same reading the offers engine gives a product id, so rows and prices agree.
int Database::GetTierNum(const std::string& productId) { return OffersUtils::GetTierNum(productId); }

namespace {

// Outside SQL may read tables and call functions, nothing else: no writes, no ATTACH, no PRAGMA,
// no loading of extensions.
int ConditionAuthorizer(void*, int action, const char*, const char* detail, const char*, const char*) {
    // SQLite calls this while compiling a statement, once for each action it would take. A denied
    // action makes the prepare fail, so the statement never starts; unlisted actions are denied by
    // default.
    switch (action) {
        case SQLITE_SELECT:
        case SQLITE_READ:
        case SQLITE_RECURSIVE:
            return SQLITE_OK;
        case SQLITE_FUNCTION:
            // For SQLITE_FUNCTION the function's name arrives in the second detail argument.
            return detail && std::strcmp(detail, "load_extension") == 0 ? SQLITE_DENY : SQLITE_OK;
        default:
            return SQLITE_DENY;
    }
}

constexpr int kProgressEvery = 1000;  // virtual-machine steps between two budget checks

int ConditionProgress(void* left) {
    int& calls = *static_cast<int*>(left);
    // The counter starts at 5,000,000 / 1000 = 5000, so 4999 calls let the query continue and the
    // 5000th brings it to 0 and stops it.
    return --calls <= 0 ? 1 : 0;  // non-zero stops the statement
}

bool OnlyBlanksAndComments(sqlite3* db, const char* tail) {
    // Whatever prepares to a statement after the first one is refused; blanks and comments are not.
    while (tail && *tail) {
        sqlite3_stmt* next = nullptr;
        const char* rest = nullptr;
        int rc = sqlite3_prepare_v2(db, tail, -1, &next, &rest);
        // After "SELECT 1 AS result; -- note" the tail prepares to no statement and passes. After
        // "SELECT 1; DROP TABLE Offers" the authorizer makes the prepare fail, which counts as not
        // empty too.
        bool empty = rc == SQLITE_OK && !next;
        sqlite3_finalize(next);
        if (!empty) return false;
        // Ends the loop when SQLite consumed nothing, which would otherwise repeat forever.
        if (rest == tail) break;
        tail = rest;
    }
    return true;
}

}  // namespace

// Does not touch sqLiteDb, so it also works while a History holds the shared connection. Every
// refusal or failure is thrown, and the public callers turn it into a negative answer.
long long Database::RunConfiguredQuery(const std::string& sql, const char* column) {
    std::string path = FilePath();
    sqlite3* db = nullptr;
    // Without the CREATE flag a missing file is an error and is not created empty.
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    // Declared before the result check so that the handle of a failed open is closed as well.
    struct Closer {
        sqlite3* db;
        ~Closer() { sqlite3_close_v2(db); }
    } closer{db};
    if (rc != SQLITE_OK) throw std::runtime_error(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    // Has to be set before the prepare below, because authorization happens at compile time.
    sqlite3_set_authorizer(db, ConditionAuthorizer, nullptr);
    int budget = CONDITION_STEP_BUDGET / kProgressEvery;
    // The handler keeps a pointer to this local counter, so budget has to stay in scope for as
    // long as statements run on this connection.
    sqlite3_progress_handler(db, kProgressEvery, ConditionProgress, &budget);

    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &raw, &tail) != SQLITE_OK)
        throw std::runtime_error(std::string("condition refused: ") + sqlite3_errmsg(db));
    // Declared after closer and therefore destroyed before it: the statement is finalized first,
    // then the connection closes.
    struct Finalizer {
        sqlite3_stmt* stmt;
        ~Finalizer() { sqlite3_finalize(stmt); }
    } finalizer{raw};
    if (!raw) throw std::runtime_error("condition refused: empty statement");
    if (!OnlyBlanksAndComments(db, tail)) throw std::runtime_error("condition refused: more than one statement");
    if (!sqlite3_stmt_readonly(raw)) throw std::runtime_error("condition refused: it would change the file");

    // One step is enough, as only the first row counts; further rows are never computed.
    rc = sqlite3_step(raw);
    if (rc == SQLITE_INTERRUPT) throw std::runtime_error("condition refused: it ran past its work budget");
    if (rc == SQLITE_DONE) throw std::runtime_error("query returned no row");
    if (rc != SQLITE_ROW) throw std::runtime_error(sqlite3_errmsg(db));
    for (int i = 0; i < sqlite3_column_count(raw); ++i) {
        if (std::strcmp(column, sqlite3_column_name(raw, i)) != 0) continue;
        // An aggregate such as SUM over no rows gives NULL, which is rejected here, so a condition
        // built on it is not met. COUNT gives 0 instead and passes.
        if (sqlite3_column_type(raw, i) != SQLITE_INTEGER)
            throw std::runtime_error(std::string("column '") + column + "' is not an integer");
        return sqlite3_column_int64(raw, i);
    }
    throw std::runtime_error(std::string("no column '") + column + "'");
}

// Takes over the duty to close the owner's connection, so the Database has to outlive this object.
Database::History::History(Database& owner, std::unique_ptr<Statement> query) : owner_(owner), query_(std::move(query)) {}

Database::History::~History() {
    // The statement is released before the connection it was prepared on is closed.
    query_.reset();
    owner_.Close();
}

bool Database::History::Step() { return query_->Step(); }

// Call it only after Step returned true. It throws for text columns such as config_id.
long long Database::History::Int(const std::string& column) const { return query_->Int(column); }

// `type` does not enter the query: the history is of purchase offers.
std::unique_ptr<Database::History> Database::GetOffersHistory(int numRows, int type) {
    // Only 0 is refused. SQLite reads a negative LIMIT as no limit, so a negative numRows returns
    // all matching rows.
    if (numRows == 0) {
        Logger::LogErrorFormat("ERROR: GetOffersHistory - empty numRows _{0}", LoggerGroups::DATABASE,
                               "type " + std::to_string(type));
        return nullptr;
    }
    try {
        // Opened can't be used here because the connection has to stay open after the return; the
        // History destructor closes it instead.
        Open();
        auto query = std::make_unique<Statement>(sqLiteDb, "SELECT * FROM Offers WHERE type = 0 ORDER BY id DESC LIMIT ?1;");
        query->Bind(1, numRows);
        return std::make_unique<History>(*this, std::move(query));
    } catch (const std::exception& e) {
        // The local query is already destroyed when control arrives here, so the connection closes
        // without a pending statement.
        Close();
        Fail("FAILURE: GetOffersHistory {0}", "GetOffersHistory _{0}", e.what());
        return nullptr;
    }
}

void Database::LogObject(const std::string& objName, const engine::Json& Obj) {
    Logger::LogFormat("================ {0} BEGIN ===>>>>>>>>>", objName);
    Logger::LogFormat("{0}", Obj.dump(2));
    Logger::LogFormat("<<<<<<<<<<<<==== {0} END ===========", objName);
}
