/*
 * Keeps the countdown of a time-limited offer as a start time plus a duration, and computes the
 * time left from the clock on each request. SetOffer() takes the duration and display format from
 * the offer's record, and StartTimer() fixes the start. ToJson() and FromJson() carry the offer
 * and its start through a save, so time spent with the game closed counts as passed.
 */
#include "offers/TimeOffer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "framework/persistence/JSONDataSerializer.h"
#include "framework/persistence/JsonRecord.h"

namespace {

std::string Iso8601(std::int64_t seconds) {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return buf;
}

// "YYYY-MM-DDTHH:MM:SS" with "Z" or a "+hh:mm" / "-hh:mm" offset; none otherwise.
std::optional<std::int64_t> ParseIso8601(const std::string& text) {
    int y, mo, d, h, mi, s;
    char rest[16] = {0};
    // Six fields are enough, since the zone may be missing; the width of 15 leaves room in rest
    // for the closing zero.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%15s", &y, &mo, &d, &h, &mi, &s, rest) < 6) return std::nullopt;
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    // timegm reads the fields as UTC; mktime would shift them by the device's own time zone.
    std::int64_t value = timegm(&tm);
    std::string offset = rest;
    // Fractions of a second are dropped: ".250Z" becomes "Z", and ".250" alone becomes empty,
    // which counts as UTC.
    if (!offset.empty() && offset[0] == '.') offset.erase(0, offset.find_first_not_of("0123456789", 1));
    if (offset.empty() || offset == "Z") return value;
    int oh = 0, om = 0;
    if ((offset[0] == '+' || offset[0] == '-') && std::sscanf(offset.c_str() + 1, "%2d:%2d", &oh, &om) == 2) {
        // The offset says how far local time is ahead of UTC, so it is taken off: 12:00:00+02:00
        // is 10:00:00 UTC.
        std::int64_t shift = oh * 3600 + om * 60;
        return offset[0] == '+' ? value - shift : value + shift;
    }
    return std::nullopt;
}

}  // namespace

std::int64_t TimeOffer::NowUtc() {
    if (Now) return Now();
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

TimeOffer::TimeFormat TimeOffer::FormatFor(int seconds) {
    // The bounds belong to the shorter formats: 3600 still gives MS and 3601 HMS, 60 gives S and
    // 61 MS.
    if (seconds > 3600) return TimeFormat::HMS;
    if (seconds <= 60) return TimeFormat::S;
    return TimeFormat::MS;
}

void TimeOffer::SetOffer(OfferItem value) {
    offer = std::move(value);
    // An offer without a data record gets no time, so its countdown is over as soon as it starts.
    duration = offer.Data ? offer.Data->time : 0;
    format = FormatFor(duration);
}

int TimeOffer::TimeLeft() const {
    if (!Started) return 0;
    std::int64_t passed = std::max<std::int64_t>(0, NowUtc() - StartTime);  // a start ahead of the clock is now
    // With a duration of 600, 45 seconds passed give 555 and 700 passed give 0.
    return static_cast<int>(std::clamp<std::int64_t>(duration - passed, 0, duration));
}

std::shared_ptr<Offers::TimerData> TimeOffer::TimerData() const {
    auto ui = offer.UIData();
    return ui ? ui->timerData : nullptr;
}

bool TimeOffer::IsSupportTray() const {
    auto timer = TimerData();
    return timer && timer->supportTray;
}

void TimeOffer::StartTimer() {
    Started = true;
    StartTime = NowUtc();
}

std::string TimeOffer::ToJson() const {
    engine::Json j = engine::Json::object();
    j["Offer"] = JsonRecords::ToJson(offer, JSONDataSerializer().Settings());
    j["Started"] = Started;
    j["StartTime"] = Iso8601(StartTime);
    // TimeLeft, like TimerData, IsSupportTray and Id below, is written but not read back by
    // FromJson(), which derives them from the offer and the start.
    j["TimeLeft"] = TimeLeft();
    if (auto timer = TimerData()) j["TimerData"] = JsonRecords::ToJson(*timer, JSONDataSerializer().Settings());
    j["IsSupportTray"] = IsSupportTray();
    j["Id"] = offer.Id;
    return JSONDataSerializer::Dump(j, Formatting::None);
}

std::optional<TimeOffer> TimeOffer::FromJson(const std::string& text) {
    try {
        engine::Json j = JSONDataSerializer::Parse(text);
        if (!j.is_object() || !j.contains("Offer")) return std::nullopt;
        // The constructor goes through SetOffer(), so the duration and format come from the
        // restored record.
        TimeOffer result(JsonRecords::FromJson<OfferItem>(j["Offer"], JSONDataSerializer().Settings()));
        result.Started = j.value("Started", false);
        if (j.contains("StartTime") && j["StartTime"].is_string()) {
            auto start = ParseIso8601(j["StartTime"].get<std::string>());
            // An unreadable start rejects the whole save; keeping StartTime at 0 would make a
            // started offer look long expired.
            if (!start) return std::nullopt;
            result.StartTime = *start;
        }
        return result;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
