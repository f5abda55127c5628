#pragma once
// The options the game was started with, readable anywhere ("seed", "data-dir", "config-server" ...).
#include <map>
#include <optional>
#include <string>

namespace engine {

class CommandLine {
public:
    static void Set(const std::string& name, const std::string& value) { values_[name] = value; }
    static bool Has(const std::string& name) { return values_.count(name) > 0; }
    static std::optional<std::string> Get(const std::string& name) {
        auto it = values_.find(name);
        if (it == values_.end()) return std::nullopt;
        return it->second;
    }
    static void Clear() { values_.clear(); }

private:
    inline static std::map<std::string, std::string> values_;
};

}  // namespace engine
