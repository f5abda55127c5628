/*
 * Forwards reads and writes to one shared store, reached through persistance(). Callers need no
 * set-up, since the store is created on first use. SetPersistance takes ownership of a replacement
 * and later calls go to it; nothing is copied over from the old store.
 */
#pragma once
// Static key/value store for small values (main thread).
#include <memory>
#include <string>

#include "framework/persistence/IPersistance.h"

class PersistenceManager {
public:
    static float GetFloat(const std::string& key, float defaultValue) { return persistance().GetFloat(key, defaultValue); }
    static int GetInt(const std::string& key, int defaultValue) { return persistance().GetInt(key, defaultValue); }
    static bool GetBool(const std::string& key, bool defaultValue) { return persistance().GetBool(key, defaultValue); }
    static std::string GetString(const std::string& key, const std::string& defaultValue) {
        return persistance().GetString(key, defaultValue);
    }
    static void SetFloat(const std::string& key, float value) { persistance().SetFloat(key, value); }
    static void SetInt(const std::string& key, int value) { persistance().SetInt(key, value); }
    static void SetBool(const std::string& key, bool value) { persistance().SetBool(key, value); }
    static void SetString(const std::string& key, const std::string& value) { persistance().SetString(key, value); }
    static void DeleteKey(const std::string& key) { persistance().DeleteKey(key); }
    // The setters and DeleteKey don't call this themselves; a caller that wants an explicit save
    // must ask for it.
    static void Save() { persistance().Save(); }

    // Tests may swap the store.
    static void SetPersistance(std::unique_ptr<IPersistance> store);

private:
    // The reference is valid only until the next SetPersistance, so it is fetched anew for each
    // call.
    static IPersistance& persistance();
};
