#pragma once
// The deferred step is the game core's.
#include "game_core/features/IExecutor.h"
