#pragma once
// A persistent manager of the testers' tools; it only carries the names of their templates.
#include <string>
#include <vector>

#include "framework/BaseSingleton.h"

class DebugManager : public BaseGenericSingleton<DebugManager> {
public:
    static constexpr const char* TemplateName = "DebugManager";
    std::vector<std::string> templates;
};
