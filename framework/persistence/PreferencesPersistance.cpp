/*
 * Passes each call straight to the engine's static Preferences, holding no values itself. Setters
 * only change a value; none of them calls Save, so that step is left to the caller.
 */
#include "framework/persistence/PreferencesPersistance.h"

#include "platform/storage/Preferences.h"

using engine::Preferences;

float PreferencesPersistance::GetFloat(const std::string& key, float d) { return Preferences::GetFloat(key, d); }
int PreferencesPersistance::GetInt(const std::string& key, int d) { return Preferences::GetInt(key, d); }
// The HasKey test settles a missing key first, so the default comes back unchanged. For a key that
// exists, 2 reads as true, 0 and -1 as false.
bool PreferencesPersistance::GetBool(const std::string& key, bool d) {
    if (!Preferences::HasKey(key)) return d;
    return Preferences::GetInt(key, d ? 1 : 0) > 0;
}
void PreferencesPersistance::SetBool(const std::string& key, bool v) { Preferences::SetInt(key, v ? 1 : 0); }
std::string PreferencesPersistance::GetString(const std::string& key, const std::string& d) { return Preferences::GetString(key, d); }
void PreferencesPersistance::Save() { Preferences::Save(); }
void PreferencesPersistance::SetFloat(const std::string& key, float v) { Preferences::SetFloat(key, v); }
void PreferencesPersistance::SetInt(const std::string& key, int v) { Preferences::SetInt(key, v); }
void PreferencesPersistance::SetString(const std::string& key, const std::string& v) { Preferences::SetString(key, v); }
void PreferencesPersistance::DeleteKey(const std::string& key) { Preferences::DeleteKey(key); }
