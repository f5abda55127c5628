#pragma once
// Fields of the one JSON line a headless run ends with; each module adds what it knows.
#include <functional>
#include <vector>

#include "platform/data/Json.h"

namespace engine {

class RunReport {
public:
    using Provider = std::function<void(Json& report)>;
    static void AddProvider(Provider provider) { providers().push_back(std::move(provider)); }
    static Json Build() {
        Json report = Json::object();
        for (auto& p : providers()) p(report);
        return report;
    }
    static void Clear() { providers().clear(); }

private:
    static std::vector<Provider>& providers() {
        static std::vector<Provider> list;
        return list;
    }
};

}  // namespace engine
