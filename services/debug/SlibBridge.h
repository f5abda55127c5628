#pragma once
// A persistent manager kept beside the testers' tools; it has nothing to do on this platform.
#include "framework/BaseSingleton.h"

class SlibBridge : public BaseGenericSingleton<SlibBridge> {
public:
    static constexpr const char* TemplateName = "SlibBridge";
};
