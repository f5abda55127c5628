#pragma once
// The local statistics file "data6.db": sessions of play, shown offers with the player's answer
// and purchases linked to the last offer shown, plus the offers' condition queries against it.
// The file is opened and closed around every operation; nothing is held between them. Every
// operation catches its own errors, writes an error line, reports it to analytics and returns a
// neutral result. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/Json.h"
#include "services/analytics/IAnalytic.h"

struct sqlite3;

class Database {
    class Statement;

public:
    // One offer condition: `query` must yield an integer column "result"; it is met when
    // result `op` value holds.
    struct Condition {
        std::string query;
        std::string op;
        int value = 0;
    };
    // What an offer row records of the offer itself.
    struct OfferRecord {
        std::string id;
        std::string sequence;
        std::string category;
        int categoryType = 0;
    };

    static constexpr const char* FILE_NAME = "data6.db";

    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    int CurrentSessionId = -1;
    // Seconds since 1970; 64-bit so the clock does not wrap in 2038.
    std::int64_t CurrentSessionStartedAt = -1;
    bool INIT_SESSION_ERROR = false;
    int LastShowedOfferId = -1;

    void RecordStartSession(int launch_day, int launch_num);
    void RecordEndSession();
    // realProductId: the priced product sold, or none; its tier is the number after the last "_".
    void RecordOfferShow(const OfferRecord& offer, ScenarioLocation location_id,
                         const std::optional<std::string>& realProductId, long long game_balance, int user_action,
                         int converted);
    // The same row without the offer's type.
    void RecordOfferShow(const std::string& config_id, const std::string& secuence_id, const std::string& category_id,
                         ScenarioLocation location_id, int price_tier, long long game_balance, int user_action,
                         int converted);
    void RecordPurchase(const std::string& productId, int status);
    void RecordTouch(int type);

    // {"success": 0|1, "value": result}
    std::map<std::string, int> GetDB_Value(const Condition& condition);
    // Throws std::invalid_argument for an operator outside = == != < <= > >=.
    bool CheckOfferCondition(const Condition& condition);
    bool IsQueriesListAllowed(const std::vector<Condition>& conditions);
    // True when the select yields any row.
    bool CheckOfferCondition(const std::string& select);
    // The queries as one INTERSECT of existence checks; not run. None for an empty list.
    std::optional<std::string> GetQueriesIntersection(const std::vector<std::string>& queries);

    // The newest `numRows` rows of Offers with type 0, newest first; the file stays open until the
    // answer is dropped. None for 0 rows or on an error.
    class History {
    public:
        History(Database& owner, std::unique_ptr<Statement> query);
        ~History();
        History(const History&) = delete;
        History& operator=(const History&) = delete;
        // True while a row is available; throws on an error.
        bool Step();
        long long Int(const std::string& column) const;

    private:
        Database& owner_;
        std::unique_ptr<Statement> query_;
    };
    std::unique_ptr<History> GetOffersHistory(int numRows, int type);

    std::string FilePath() const;
    // "=" "==" "!=" "<" "<=" ">" ">=" with left op right; anything else throws std::invalid_argument.
    static bool Compare(const std::string& op, int left, int right);
    // The integer after the last "_" of a product id; -1 when there is none.
    static int GetTierNum(const std::string& productId);

    // Work a condition query may do before it is stopped (SQLite virtual-machine steps).
    static constexpr int CONDITION_STEP_BUDGET = 5'000'000;

private:

    void Initialize();
    void CreateTablesQuery();
    void Open();
    void Close();
    std::int64_t GetAbsenceInterval();
    bool IsFirstSessionLaunch();
    std::int64_t GetLastSessionEnd();
    void PushStartSessionRecord(std::int64_t started_at, std::int64_t since_last_interval, int launch_day,
                                int launch_num);
    int GetLastInsertedId();
    void InsertOffer(const std::string& config_id, const std::string& sequence_id, const std::string& category_id,
                     ScenarioLocation location_id, std::optional<int> type, int price_tier, long long game_balance,
                     int user_action, int converted);
    void Fail(const char* lineFormat, const char* eventFormat, const std::string& message);
    // Runs outside SQL (the offers' conditions) on a connection of its own that can only read:
    // one statement, reads and functions only, a bounded amount of work. The integer column
    // `column` of the first row.
    long long RunConfiguredQuery(const std::string& sql, const char* column);
    // Debug dump of a value: a begin line, the value as indented JSON, an end line.
    static void LogObject(const std::string& objName, const engine::Json& Obj);

    static std::int64_t Now();

    std::vector<std::string> QUERY_INIT_DB_ARR;
    sqlite3* sqLiteDb = nullptr;
};
