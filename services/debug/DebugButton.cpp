/*
 * Turns button presses into spawner calls; a click passes an exact position, a long press passes
 * none.
 */
#include "services/debug/DebugButton.h"

#include "game_core/table/Spawner.h"

using Tollgrove::Spawners::Spawner;

// Adds up to {0, 4.2, -8.688}.
engine::Vector3 DebugButton::Position() { return engine::Vector3{0.0f, -0.8f, -8.888f} + engine::Vector3{0.0f, 5.0f, 0.2f}; }

void DebugButton::DropIntoCollector(const std::string& category, Tollgrove::Enums::Sort sort) {
    Spawner::SpawnCoin(category, sort, Position(), engine::Quaternion::identity(), true, true);
}

// Only Sort is passed on here, not Category.
void DebugButton::LongPressed() { Spawner::SpawnCoin(Sort, true); }

void GoldBarDebug::LongPressed() { Spawner::SpawnCoinWithAnimation(Category, Sort); }
