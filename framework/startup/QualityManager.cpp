/*
 * Keeps the player's steps apart from the engine's levels by an offset of 0 or 5, added on writing
 * and taken off on reading. The offset is worked out on each run, before the first-run test
 * returns, because both directions need it.
 */
#include "framework/startup/QualityManager.h"

#include <algorithm>

#include "framework/persistence/PersistenceManager.h"
#include "platform/engine/Input.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/SystemInfo.h"

void QualityManager::UniqueAwake() {
    BaseGenericSingleton::UniqueAwake();
    additionalValue = std::max(engine::Screen::Width(), engine::Screen::Height()) > LargeScreenPixels ? BankSize : 0;
    if (PersistenceManager::GetInt(WAS_DEFAULT_SETTINGS_KEY, 0) != 0) return;
    engine::QualitySettings::SetQualityLevel(static_cast<int>(GetDefaultSettings()) + additionalValue);
    PersistenceManager::SetInt(WAS_DEFAULT_SETTINGS_KEY, 1);
    PersistenceManager::Save();
}

void QualityManager::SetQualityLevel(QualityLevel level) {
    engine::QualitySettings::SetQualityLevel(static_cast<int>(level) + additionalValue);
}

QualityManager::QualityLevel QualityManager::GetQualityLevel() const {
    int level = engine::QualitySettings::GetQualityLevel();
    // With offset 5, engine level 7 reads as 2, Good; with offset 0 the same 7 is out of range and
    // gives the default.
    if (level >= additionalValue && level < additionalValue + BankSize) return static_cast<QualityLevel>(level - additionalValue);
    return GetDefaultSettings();
}

QualityManager::QualityLevel QualityManager::GetDefaultSettings() {
    return engine::SystemInfo::GraphicsDeviceType() == "OpenGLES2" ? QualityLevel::Good : QualityLevel::Beautiful;
}
