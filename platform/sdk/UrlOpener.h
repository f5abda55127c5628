#pragma once
// Opens a URL with the desktop's handler. Only http, https and mailto URLs are taken, and never
// through a shell: the handler is started with an argument vector. Headless runs (and tests) only
// record the URL in sdk.log. Main thread.
#include <string>
#include <vector>

namespace engine {

class UrlOpener {
public:
    // True when the URL was handed on (or, headless, recorded); false when it was refused or the
    // handler could not be started (with an error line).
    static bool Open(const std::string& url);
    // The scheme check alone: http, https or mailto (any case), no control characters or blanks.
    static bool IsAllowed(const std::string& url);
    // Tests: the URLs Open handed on since the last reset.
    static std::vector<std::string> Opened();
};

}  // namespace engine
