/*
 * Turns the application's bundle identifier into a configuration tag, looks up the address stored
 * there and hands it to the URL opener. The rating and update pages differ only in the tag's
 * prefix and share OpenPage.
 */
#include "services/StoreOpenningUtility.h"

#include "framework/config/Configuration.h"
#include "framework/config/ITagConfigProvider.h"
#include "framework/log/Logger.h"
#include "platform/sdk/UrlOpener.h"

namespace {
std::string BundleIdentifier() {
    const auto* configuration = Configuration::Instance();
    return configuration ? configuration->bundleIdentifier : "";
}
}  // namespace

// The bundle "com.example.game" gives "android_rate_com.example.game". Without a configuration the
// key is the bare prefix.
std::string StoreOpenningUtility::GetRateKey() { return "android_rate_" + BundleIdentifier(); }
std::string StoreOpenningUtility::GetUpdateKey() { return "android_update_" + BundleIdentifier(); }

bool StoreOpenningUtility::OpenRatePage(const ITagConfigProvider* tags) { return OpenPage(tags, GetRateKey()); }
bool StoreOpenningUtility::OpenUpdatePage(const ITagConfigProvider* tags) { return OpenPage(tags, GetUpdateKey()); }

// Returns false without calling the opener when there is no provider, no such tag, an empty
// address or a value of the wrong kind; otherwise the opener's own result.
bool StoreOpenningUtility::OpenPage(const ITagConfigProvider* tags, const std::string& key) {
    if (!tags) return false;
    std::string url;
    try {
        if (!tags->TryGetObjectByTag(key, url) || url.empty()) return false;
    } catch (const std::exception&) {
        Logger::LogError("The store page tag " + key + " is not text");
        return false;
    }
    // The opener takes only web and mail addresses.
    return engine::UrlOpener::Open(url);
}
