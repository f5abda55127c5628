/*
 * Answers questions about the device from the host system: uname, gethostname, sysconf and
 * /proc/cpuinfo, with a fixed fallback when one of them gives nothing. The graphics names depend
 * on whether the application is headless, and the unique identifier is kept in a file in the data
 * folder. Only the API level lives in the mutex-guarded state, where SetApiLevel can replace it
 * until the next reset.
 */
#include "platform/sdk/DeviceServices.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <fstream>
#include <mutex>
#include <thread>

#include "platform/data/Guid.h"
#include "platform/engine/Application.h"
#include "platform/sdk/AnalyticsLog.h"
#include "platform/sdk/AnalyticsStandInState.h"
#include "platform/storage/Files.h"
#include "platform/storage/Paths.h"

namespace engine {

namespace {

const char* kService = "device";
// The desktop stands in for a device of this API level.
constexpr int kDesktopApiLevel = 30;

struct State {
    std::mutex mutex;
    int apiLevel = kDesktopApiLevel;
    void Clear() { apiLevel = kDesktopApiLevel; }
};

State& state() { return AnalyticsStandInState<State>(); }

// Returns the value of the first line that starts with key, so with several processors the first
// one listed answers. For "cpu MHz : 2400.000" the part after the colon is " 2400.000", and
// stripping the blanks leaves "2400.000". A file that cannot be opened or an absent key gives an
// empty string.
std::string CpuInfo(const std::string& key) {
    std::ifstream in("/proc/cpuinfo");
    for (std::string line; std::getline(in, line);) {
        if (line.compare(0, key.size(), key) != 0) continue;
        auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        auto value = line.substr(colon + 1);
        value.erase(0, value.find_first_not_of(" \t"));
        return value;
    }
    return {};
}

}  // namespace

void DeviceServices::Vibrate() { AnalyticsLog::Append(AnalyticsLog::kSdkFile, kService, {{"vibrate", true}}); }

std::string DeviceServices::UniqueIdentifier() {
    auto path = Paths::DataDir() / "device_id";
    std::string id;
    // An empty file counts as no identifier and leads to a new one.
    if (Files::ReadText(path, id) && !id.empty()) return id;
    id = Guid::NewGuid();
    Files::WriteText(path, id);
    return id;
}

std::string DeviceServices::OperatingSystem() {
    utsname name{};
    if (uname(&name) != 0) return "Linux";
    return std::string(name.sysname) + " " + name.release;
}

std::string DeviceServices::DeviceModel() {
    utsname name{};
    return uname(&name) == 0 ? std::string("Desktop ") + name.machine : "Desktop";
}

std::string DeviceServices::DeviceName() {
    char host[256] = {};
    // One byte less than the buffer is offered, so the zeroed last byte ends the string even if
    // the name is cut short.
    return gethostname(host, sizeof host - 1) == 0 ? host : "desktop";
}

std::string DeviceServices::DeviceType() { return "Desktop"; }
int DeviceServices::GraphicsDeviceId() { return 0; }
std::string DeviceServices::GraphicsDeviceName() { return Application::IsHeadless() ? "Null Device" : "OpenGL"; }
std::string DeviceServices::GraphicsDeviceType() { return Application::IsHeadless() ? "Null" : "OpenGLCore"; }
std::string DeviceServices::GraphicsDeviceVendor() { return Application::IsHeadless() ? "none" : "unknown"; }
int DeviceServices::GraphicsMemorySize() { return 0; }

int DeviceServices::SystemMemorySize() {
    long pages = sysconf(_SC_PHYS_PAGES);
    long size = sysconf(_SC_PAGE_SIZE);
    // Widened before multiplying, as the byte count can exceed a 32-bit long: 4194304 pages of
    // 4096 bytes give 16384 megabytes.
    return pages > 0 && size > 0 ? static_cast<int>(static_cast<long long>(pages) * size / (1024 * 1024)) : 0;
}

// hardware_concurrency may return 0 when the count is unknown.
int DeviceServices::ProcessorCount() { return static_cast<int>(std::thread::hardware_concurrency()); }

int DeviceServices::ProcessorFrequency() {
    try {
        // stod throws on the empty string of a missing entry, which the catch turns into 0. The
        // fraction is cut off, so 2399.998 becomes 2399.
        return static_cast<int>(std::stod(CpuInfo("cpu MHz")));
    } catch (...) {
        return 0;
    }
}

std::string DeviceServices::ProcessorType() {
    auto model = CpuInfo("model name");
    return model.empty() ? "unknown" : model;
}

int DeviceServices::ApiLevel() {
    std::lock_guard lock(state().mutex);
    // The stored level may be negative; after SetApiLevel(-1) this returns 0.
    return state().apiLevel < 0 ? 0 : state().apiLevel;
}

void DeviceServices::SetApiLevel(int level) {
    std::lock_guard lock(state().mutex);
    state().apiLevel = level;
}

void DeviceServices::Quit() {
    AnalyticsLog::Append(AnalyticsLog::kSdkFile, kService, {{"quit", true}});
    Application::Quit();
}

}  // namespace engine
