/*
 * Abstract store that PersistenceManager forwards to, so the storage behind it can be swapped. No
 * call asks whether a key exists; readers pass a default instead.
 */
#pragma once
// Key/value store for small values.
#include <string>

class IPersistance {
public:
    // Virtual because PersistenceManager destroys its store through a unique_ptr to this base.
    virtual ~IPersistance() = default;
    virtual float GetFloat(const std::string& key, float defaultValue) = 0;
    virtual int GetInt(const std::string& key, int defaultValue) = 0;
    virtual bool GetBool(const std::string& key, bool defaultValue) = 0;
    virtual void SetBool(const std::string& key, bool value) = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) = 0;
    virtual void Save() = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
};
