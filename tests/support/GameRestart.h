#pragma once
// Ends a booted game as the runner ends a run (shutdown, pending saves written, preferences
// saved), then leaves a clean headless engine on the same data folder, ready to boot again.
namespace test {
void EndRunKeepingTheDataFolder();
}
