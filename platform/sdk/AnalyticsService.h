#pragma once
// Stand-in for the engine's own analytics service: standard events (by kind) and custom events
// with a parameter map go into a queue that a flush sends; "sending" writes them, on a worker
// thread, to analytics.log. Main thread for the calls.
#include <string>
#include <vector>

#include "platform/data/Json.h"

namespace engine {

class AnalyticsService {
public:
    enum class Result { Ok, NotInitialized, InvalidData };
    enum class CurrencyType { Soft, Premium };
    enum class StoreType { Soft, Premium };
    enum class AdvertisingNetwork { None, AdMob, AppLovin, Chartboost, Vungle };

    // name: the event's name; parameters: a JSON object (null for none).
    static Result CustomEvent(const std::string& name, const Json& parameters = nullptr);
    // kind: the service's own event name ("level_up", "item_acquired", ...).
    static Result StandardEvent(const std::string& kind, const Json& parameters = nullptr);
    // Queues the send of everything pending; returns at once.
    static void Flush();

    // Tests: every event accepted since the last reset, flushed or not ({"event", "standard", "params"}).
    static std::vector<Json> Accepted();
    static size_t Pending();
    // While failing, events are refused with NotInitialized.
    static void SetFailing(bool failing);

    static const char* Name(CurrencyType value);
    static const char* Name(StoreType value);
    static const char* Name(AdvertisingNetwork value);

private:
    static Result Queue(const std::string& name, bool standard, const Json& parameters);
};

}  // namespace engine
