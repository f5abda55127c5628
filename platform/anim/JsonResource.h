#pragma once
// Reads a JSON resource of the package folder, with one error line naming the reader on failure.
#include <string>

#include "platform/data/Json.h"

namespace engine {

class JsonResource {
public:
    static bool Read(const std::string& path, const std::string& reader, Json& out);
};

}  // namespace engine
