#include "platform/data/Json.h"

namespace engine {

bool ParseJson(std::string_view text, Json& out, std::string* error) {
    try {
        out = Json::parse(text.begin(), text.end());
        return true;
    } catch (const Json::exception& e) {
        out = nullptr;
        if (error) *error = e.what();
        return false;
    }
}

}  // namespace engine
