/*
 * Owns the single store, created on first use and shared by the PersistenceManager calls.
 */
#include "framework/persistence/PersistenceManager.h"

#include "framework/persistence/PreferencesPersistance.h"

namespace {
std::unique_ptr<IPersistance>& store() {
    static std::unique_ptr<IPersistance> s = std::make_unique<PreferencesPersistance>();
    return s;
}
}  // namespace

IPersistance& PersistenceManager::persistance() { return *store(); }

void PersistenceManager::SetPersistance(std::unique_ptr<IPersistance> s) {
    // Null brings back a fresh default; the old store is destroyed without a Save here.
    store() = s ? std::move(s) : std::make_unique<PreferencesPersistance>();
}
