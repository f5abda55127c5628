#pragma once
// The engine's key/value preferences: one JSON object in prefs.json in the data folder.
// Values set are seen at once; Save() writes them. Loaded on first use.
#include <string>
#include <string_view>

namespace engine {

class Preferences {
public:
    // A value of another type reads as the default, except that an int reads as a float.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);  // NaN and infinities are refused
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes the file the values were loaded from (atomically).
    static bool Save();
    // Drops unsaved changes and reads prefs.json from the current data folder. A corrupt file
    // is logged, moved aside to prefs.json.corrupt and reads as empty.
    static void Load();
    // Forgets everything in memory; the next call loads again. Disk is not touched.
    static void Reset();
};

}  // namespace engine
