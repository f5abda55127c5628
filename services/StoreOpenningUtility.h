#pragma once
// Opens the store's rating and update pages named by the remote configuration's tags
// "android_rate_" / "android_update_" + bundle identifier; without the tag nothing opens.
#include <string>

class ITagConfigProvider;

class StoreOpenningUtility {
public:
    static bool OpenRatePage(const ITagConfigProvider* tags);
    static bool OpenUpdatePage(const ITagConfigProvider* tags);
    static std::string GetRateKey();
    static std::string GetUpdateKey();

private:
    static bool OpenPage(const ITagConfigProvider* tags, const std::string& key);
};
