#pragma once
// Picks the graphics quality on the first run from the screen size and graphics interface, and
// maps the settings popup's five steps onto one of the engine's two banks of quality levels
// (0-4 for screens up to 1400 pixels on their longer side, 5-9 for larger ones).
#include "framework/BaseSingleton.h"

class QualityManager : public BaseGenericSingleton<QualityManager> {
public:
    enum class QualityLevel { Fast = 0, Simple = 1, Good = 2, Beautiful = 3, Fantastic = 4 };

    static constexpr const char* TemplateName = "QualityManager";
    static constexpr const char* WAS_DEFAULT_SETTINGS_KEY = "WasDefaultSettings";
    static constexpr int LargeScreenPixels = 1400;
    static constexpr int BankSize = 5;

    void SetQualityLevel(QualityLevel level);
    // The step of the engine's level; a level outside this screen's bank reads as the default step.
    QualityLevel GetQualityLevel() const;
    // Good on OpenGL ES 2, Beautiful otherwise.
    static QualityLevel GetDefaultSettings();
    int AdditionalValue() const { return additionalValue; }

protected:
    void UniqueAwake() override;

private:
    int additionalValue = 0;
};
