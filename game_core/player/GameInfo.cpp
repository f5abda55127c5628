/*
 * Reads and changes the player's saved record. Loose values, feature levels among them, live in
 * the JSON object Properties and go through the typed Get specialisations, which convert what they
 * can and otherwise return the caller's default. Dates are kept as tick text and parsed on each
 * read through TickDate, with a fallback. Table objects, puzzle pieces and prizes sit in maps
 * keyed by name, where some accessors create the entry they ask for.
 */
#include "game_core/player/GameInfo.h"

#include <cmath>
#include <limits>

#include "framework/log/Logger.h"
#include "framework/log/LoggerGroups.h"
#include "game_core/features/FeatureTypeExtensions.h"
#include "game_core/flow/GameSettings.h"
#include "game_core/player/TableRecord.h"

namespace {

// Where coins granted outside play are put: the collector's point on the table.
constexpr engine::Vector3 kCollectorPoint{0.0f, -0.8f, -8.888f};

}  // namespace

GameInfo::GameInfo() : TimeLastPlayed(DateTime::UtcNow().ToTickText()) {}

GameInfo::GameInfo(const Tollgrove::Config::GameSettings& gameSettings) : GameInfo() {
    Coins = gameSettings.Coins;
    Golds = gameSettings.Golds;
    Bottles = gameSettings.Bottles;
    Level = 1;
    Initialize();
}

void GameInfo::Initialize() {
    // Only what is missing gets made, so calling this on a loaded record keeps its statistic and
    // switches.
    if (!Statistic) {
        Statistic = std::make_shared<PlayerStatistic>();
        Statistic->SetFirstLaunchDay(DateTime::UtcNow().ToInvariantText());
    }
    if (!Settings) Settings = std::make_shared<::Settings>();
}

void GameInfo::OnDeserialized() {
    // Lookup and storing by key need an object, so a saved null or list is replaced by an empty
    // one.
    if (!Properties.is_object()) Properties = engine::Json::object();
}

template <>
long long GameInfo::Get<long long>(const std::string& key, long long defaultValue) const {
    auto it = Properties.find(key);
    if (it == Properties.end()) return defaultValue;
    const engine::Json& v = *it;
    if (v.is_number_integer()) return v.get<long long>();
    if (v.is_number_float()) {
        double d = v.get<double>();
        // The bound lies just under 2^63, about 9.22e18, so the cast cannot overflow. nearbyint
        // follows the current rounding mode; by default 2.6 gives 3 and 2.5 gives 2.
        if (std::isfinite(d) && std::fabs(d) < 9.2e18) return static_cast<long long>(std::nearbyint(d));
    } else if (v.is_boolean()) {
        return v.get<bool>() ? 1 : 0;
    } else if (v.is_string()) {
        try {
            size_t used = 0;
            const std::string& s = v.get_ref<const std::string&>();
            long long n = std::stoll(s, &used);
            // The whole text must be used: "12" gives 12, while "12abc" falls through to the error
            // and the default. Empty or too large numbers make stoll throw and end there too.
            if (used == s.size()) return n;
        } catch (...) {
        }
    }
    Logger::LogError("Property " + key + " is not a number: " + v.dump());
    return defaultValue;
}

template <>
int GameInfo::Get<int>(const std::string& key, int defaultValue) const {
    long long v = Get<long long>(key, defaultValue);
    // Read as 64 bits first so that a value such as 3000000000 is noticed and answered with the
    // default instead of being cut down to an int.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
        Logger::LogError("Property " + key + " is out of range");
        return defaultValue;
    }
    return static_cast<int>(v);
}

template <>
std::string GameInfo::Get<std::string>(const std::string& key, std::string defaultValue) const {
    auto it = Properties.find(key);
    if (it == Properties.end()) return defaultValue;
    if (it->is_string()) return it->get<std::string>();
    // Capitalised here, whereas dump would give "true" or "false".
    if (it->is_boolean()) return it->get<bool>() ? "True" : "False";
    return it->dump();
}

// An absent key counts from 0, so adding 5 to it stores 5.
void GameInfo::Add(const std::string& key, int value) { Set(key, Get<int>(key, 0) + value); }

// A feature whose level was never stored is at level 1.
int GameInfo::GetFeatureLevel(FeatureType type) const { return Get<int>(FeatureTypeExtensions::AsString(type), 1); }

void GameInfo::SetFeatureLevel(FeatureType type, int level) { Set(FeatureTypeExtensions::AsString(type), level); }

void GameInfo::SetGifts(const std::string& sceneName, CategoryTables gifts) { Gifts[sceneName] = std::move(gifts); }

const GameInfo::CategoryTables* GameInfo::GetGifts(const std::string& sceneName) const {
    auto it = Gifts.find(sceneName);
    // The pointer leads into the map itself, so a later SetGifts for the same room changes what it
    // shows.
    return it == Gifts.end() ? nullptr : &it->second;
}

void GameInfo::AddCoinsData(const std::string& game, const std::string& category, Tollgrove::Enums::Sort sort,
                            int count) {
    // Creates the room and the category when they are new, even if count is 0 and nothing gets
    // appended.
    TableList& list = Gifts[game][category];
    TableRecord record;
    record.Sort = sort;
    record.Position = kCollectorPoint;
    for (int i = 0; i < count; ++i) list.push_back(record.ToData());
}

std::vector<int>& GameInfo::GetCollectedPieces(const std::string& puzzleName) { return CollectedPuzzles[puzzleName]; }

bool GameInfo::IsPuzzleCompleted(const std::vector<int>* pieces) {
    // Only the number of entries is compared, which must be exactly 12; a null list is not
    // complete.
    return pieces && pieces->size() == static_cast<size_t>(PIECES_COUNT);
}

bool GameInfo::IsPuzzleCompleted(const std::string& puzzleName) {
    // Asking about an unknown puzzle stores an empty list for it, which is why this overload is
    // not const.
    return IsPuzzleCompleted(&GetCollectedPieces(puzzleName));
}

int GameInfo::GetAmountOfPrize(const Tollgrove::Store::Present& present) const {
    auto it = Prizes.find(present.Category);
    return it == Prizes.end() ? 0 : it->second.GetAmount(present.Sort);
}

void GameInfo::AddPrize(const Tollgrove::Store::Present& present) { Prizes[present.Category].AddAmount(present.Sort); }

DateTime GameInfo::TickDate(const std::string& text, DateTime fallback, const char* what) {
    if (auto date = DateTime::FromTickText(text)) return *date;
    Logger::LogErrorFormat("Unreadable date {0}: {1}", LoggerGroups::LOADER, what, text);
    return fallback;
}

void GameInfo::SetLastDateDailyGift() { LastDateDailyGift = DateTime::UtcNow().ToTickText(); }

DateTime GameInfo::GetLastDateDailyGift() const {
    DateTime twoDaysAgo = DateTime::UtcNow().AddDays(-2);
    // An empty member leads to the "Day" property, and a text from either source that does not
    // parse ends at the same two days ago.
    std::string text = LastDateDailyGift.empty() ? Get<std::string>("Day", twoDaysAgo.ToTickText()) : LastDateDailyGift;
    return TickDate(text, twoDaysAgo, "LastDateDailyGift");
}

void GameInfo::SetLastPlayedTime() { TimeLastPlayed = DateTime::UtcNow().ToTickText(); }

DateTime GameInfo::GetLastPlayedDateTime() const {
    // An unreadable time counts as now: no coins for an absence nobody can measure.
    return TickDate(TimeLastPlayed, DateTime::UtcNow(), "TimeLastPlayed");
}
