#pragma once
// Stand-in for an install-attribution SDK: developer key, start, anonymise the user, events with
// text values and a customer user id. Events are sent in the background (a worker thread writes
// them to analytics.log); before the start they are dropped. The developer key is never written.
#include <map>
#include <string>
#include <vector>

#include "platform/data/Json.h"

namespace engine {

class AttributionSdk {
public:
    static void SetCollectImei(bool collect);
    static void Init(const std::string& devKey);
    static void Start();
    static void AnonymizeUser(bool anonymize);
    static void SendEvent(const std::string& name, const std::map<std::string, std::string>& values);
    static void SetCustomerUserId(const std::string& id);

    // Tests.
    static bool IsStarted();
    static bool IsAnonymized();
    static bool HasDevKey();
    static std::string CustomerUserId();
    static std::vector<Json> Events();  // {"event", "values"}
    // While failing, Start does not take (the SDK's own start failure).
    static void SetFailStart(bool fail);
};

}  // namespace engine
