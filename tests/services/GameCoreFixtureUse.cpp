// The game core's headless fixture (settings, flow, Player), shared with its own tests.
#include "game_core/GameCoreFixture.cpp"
