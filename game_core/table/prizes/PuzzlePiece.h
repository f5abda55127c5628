#pragma once
// A piece of a room's puzzle; collected like a prize.
#include "game_core/table/prizes/Prize.h"

namespace Tollgrove::Entity {

class PuzzlePiece : public Prize {};

}  // namespace Tollgrove::Entity
