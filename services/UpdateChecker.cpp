/*
 * Compares the application's version with the newest one named by the configuration tags and
 * offers the update popup when it is older. CheckUpdate acts on the decision made by
 * IsNeedToUpdate, which parses both texts with ParseVersion, orders them with IsOlder and then
 * looks at the device's API level.
 */
#include "services/UpdateChecker.h"

#include <charconv>
#include <stdexcept>

#include "framework/config/Configuration.h"
#include "framework/log/Logger.h"
#include "framework/ResourcesManager.h"
#include "platform/sdk/DeviceServices.h"
#include "popups/PopupsManager.h"

void UpdateChecker::Start() {
    // A provider given through SetTags before the start is kept.
    if (!resourcesManager) resourcesManager = ResourcesManager::Instance();
    CheckUpdate();
}

void UpdateChecker::CheckUpdate() {
    try {
        // An unreadable version or a failing tag lookup is logged and treated as no update, so it
        // can't stop the scene's start.
        if (!IsNeedToUpdate()) return;
    } catch (const std::exception& e) {
        Logger::LogError(std::string("Update check failed: ") + e.what());
        return;
    }
    if (ShowUpdatePopup) {
        ShowUpdatePopup();
        return;
    }
    auto* popups = PopupsManager::Instance();
    auto* popup = popups ? popups->Spawn(Tollgrove::Enums::PopupType::UpdateAvailable) : nullptr;
    if (!popup) {
        Logger::LogError("Update available, but no update popup can be shown");
        return;
    }
    popups->ShowOnTop(popup, false);
}

std::optional<std::vector<int>> UpdateChecker::ParseVersion(const std::string& text) {
    std::vector<int> parts;
    size_t start = 0;
    while (true) {
        size_t dot = text.find('.', start);
        std::string_view part(text.data() + start, (dot == std::string::npos ? text.size() : dot) - start);
        int value = -1;
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        // The whole part must be one number that fits an int: "1..2", "1.2b", "1.-3" and an
        // overflowing part all give none.
        if (part.empty() || ec != std::errc() || end != part.data() + part.size() || value < 0) return std::nullopt;
        parts.push_back(value);
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    if (parts.size() < 2 || parts.size() > 4) return std::nullopt;
    return parts;
}

bool UpdateChecker::IsOlder(const std::vector<int>& application, const std::vector<int>& newest) {
    for (size_t i = 0; i < 4; ++i) {
        // -1 for a missing component: older than any present one.
        int a = i < application.size() ? application[i] : -1;
        int b = i < newest.size() ? newest[i] : -1;
        // The first difference decides, by number and not by text: 1.9 is older than 1.10. For 1.2
        // against 1.2.0 the third pair is -1 and 0, so 1.2 is older.
        if (a != b) return a < b;
    }
    return false;
}

bool UpdateChecker::IsNeedToUpdate() const {
    if (!resourcesManager) return false;
    const auto* configuration = Configuration::Instance();
    std::string bundle = configuration ? configuration->bundleIdentifier : "";
    std::string applicationVersion = configuration ? configuration->applicationVersion : "1.0";
    std::string newestVersion;
    if (!resourcesManager->TryGetObjectByTag("full_version_" + bundle, newestVersion)) return false;
    auto application = ParseVersion(applicationVersion);
    auto newest = ParseVersion(newestVersion);
    if (!application || !newest) throw std::invalid_argument("not a version: " + (application ? newestVersion : applicationVersion));
    if (!IsOlder(*application, *newest)) return false;
    int minLevel = 0;
    // Without a minimum level, the newer version alone is enough.
    if (!resourcesManager->TryGetObjectByTag("min_update_android_api_level", minLevel)) return true;
    int level = GetAndroidApiLevel();
    // A level of zero or less counts as unknown and doesn't hold the update back. With a minimum
    // of 24, level 23 gives false and level 24 gives true.
    return level <= 0 || level >= minLevel;
}

int UpdateChecker::GetAndroidApiLevel() { return engine::DeviceServices::ApiLevel(); }
