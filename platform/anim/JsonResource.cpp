/*
 * Loads a resource's text and parses it into the caller's Json, returning false after logging
 * whether the resource was absent or its text invalid.
 */
#include "platform/anim/JsonResource.h"

#include "platform/core/Log.h"
#include "platform/storage/Resources.h"

namespace engine {

bool JsonResource::Read(const std::string& path, const std::string& reader, Json& out) {
    auto text = Resources::LoadText(path);
    if (!text) {
        Log::Error(reader + ": no resource \"" + path + "\"");
        return false;
    }
    std::string error;
    if (!ParseJson(*text, out, &error)) {
        Log::Error(reader + ": \"" + path + "\" is not valid JSON: " + error);
        return false;
    }
    return true;
}

}  // namespace engine
