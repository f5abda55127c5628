#pragma once
// Random (version 4) GUIDs for install ids and request ids.
#include <string>

namespace engine {

class Guid {
public:
    // "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx", lowercase hex; safe from any thread.
    static std::string NewGuid();
};

}  // namespace engine
