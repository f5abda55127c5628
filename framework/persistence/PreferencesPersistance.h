/*
 * Lets code written against IPersistance work on the engine's preferences. The class adds no
 * fields, so its instances all read and write the same stored values.
 */
#pragma once
// IPersistance over the engine's preferences; a bool is the integer 1 or 0, read true when > 0.
#include "framework/persistence/IPersistance.h"

class PreferencesPersistance : public IPersistance {
public:
    float GetFloat(const std::string& key, float defaultValue) override;
    int GetInt(const std::string& key, int defaultValue) override;
    bool GetBool(const std::string& key, bool defaultValue) override;
    // A flag written here shares its key space with SetInt: GetInt on the same key gives 1 or 0.
    void SetBool(const std::string& key, bool value) override;
    std::string GetString(const std::string& key, const std::string& defaultValue) override;
    void Save() override;
    void SetFloat(const std::string& key, float value) override;
    void SetInt(const std::string& key, int value) override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
};
