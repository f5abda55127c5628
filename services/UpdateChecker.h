#pragma once
// Offers the update popup when the configuration names a newer version than this build's and
// the device's API level allows it. Runs once each time its scene starts.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

class ITagConfigProvider;

class UpdateChecker : public engine::Behaviour {
public:
    // Replaces the popup manager's update popup (tests of the check alone).
    inline static std::function<void()> ShowUpdatePopup;

    void Start() override;
    void CheckUpdate();
    // Throws std::invalid_argument for a version text that is not two to four dot-separated numbers.
    bool IsNeedToUpdate() const;
    static int GetAndroidApiLevel();

    // Two to four non-negative integers; none for anything else.
    static std::optional<std::vector<int>> ParseVersion(const std::string& text);
    // True when application is older than newest; a missing component is older than any present one.
    static bool IsOlder(const std::vector<int>& application, const std::vector<int>& newest);

    void SetTags(const ITagConfigProvider* tags) { resourcesManager = tags; }

private:
    const ITagConfigProvider* resourcesManager = nullptr;
};
