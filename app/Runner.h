#pragma once
#include "app/Options.h"

// Both return the process exit code.
int RunHeadless(const Options& options);
int RunWindow(const Options& options);

// Shared start and end of a run: data folder, log file, preferences, game boot; quit callbacks.
void BeginRun(const Options& options);
void EndRun();
