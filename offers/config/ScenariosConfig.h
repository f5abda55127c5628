#pragma once
// The raw configuration of every location that has one.
#include <map>
#include <memory>

#include "offers/config/RawLocationConfig.h"
#include "offers/ScenarioLocation.h"

class ScenariosConfig {
public:
    std::map<ScenarioLocation, std::shared_ptr<RawLocationConfig>> entryPoints;
};
