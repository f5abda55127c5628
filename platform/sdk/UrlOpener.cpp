/*
 * Checks a URL, remembers it and starts xdg-open with it, or only logs its scheme when headless.
 * Open calls IsAllowed first, so a refused URL is not remembered and its text is not logged. The
 * list of URLs is guarded by a mutex, and a detached thread waits for each started handler.
 */
#include "platform/sdk/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/sdk/AnalyticsLog.h"
#include "platform/sdk/AnalyticsStandInState.h"

extern char** environ;

namespace engine {

namespace {

struct State {
    std::mutex mutex;
    std::vector<std::string> opened;
    void Clear() { opened.clear(); }
};

State& state() { return AnalyticsStandInState<State>(); }

std::string Scheme(const std::string& url) {
    auto colon = url.find(':');
    if (colon == std::string::npos) return {};
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    return scheme;
}

}  // namespace

bool UrlOpener::IsAllowed(const std::string& url) {
    // A control character or blank could split or bend the URL on its way to the handler.
    if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; })) return false;
    std::string scheme = Scheme(url);
    // "mailto:" alone is 7 characters, so something has to follow the colon.
    if (scheme == "mailto") return url.size() > 7;
    if (scheme != "http" && scheme != "https") return false;
    auto rest = url.substr(scheme.size() + 1);
    return rest.size() > 2 && rest.compare(0, 2, "//") == 0;
}

bool UrlOpener::Open(const std::string& url) {
    if (!IsAllowed(url)) {
        Log::Error("Refused to open a URL that is not http, https or mailto");
        return false;
    }
    {
        std::lock_guard lock(state().mutex);
        state().opened.push_back(url);
    }
    // The URL itself may carry a mail body with the player's details: the log keeps its scheme.
    if (Application::IsHeadless()) {
        AnalyticsLog::Append(AnalyticsLog::kSdkFile, "device", {{"open_url", Scheme(url)}, {"headless", true}});
        return true;
    }
    std::string program = "xdg-open";
    std::vector<char*> argv{program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    // posix_spawnp returns its error code instead of setting errno, so rc goes to strerror.
    if (rc != 0) {
        Log::Error(std::string("Could not start xdg-open: ") + std::strerror(rc));
        return false;
    }
    AnalyticsLog::Append(AnalyticsLog::kSdkFile, "device", {{"open_url", Scheme(url)}});
    // Reap the handler without holding up the frame.
    std::thread([pid] {
        int status = 0;
        // An unwaited child would remain as a zombie. EINTR only means a signal came first, so the
        // wait is repeated.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

std::vector<std::string> UrlOpener::Opened() {
    std::lock_guard lock(state().mutex);
    return state().opened;
}

}  // namespace engine
