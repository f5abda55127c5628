#pragma once
// Where a reward's booster lands on the table: one object of the booster's kind, whatever the
// count. A gold bar is presented instead of a coin drop. Outside a room the object is kept at the
// collector of the room played last.
#include "game_core/catalog/Sort.h"
#include "platform/core/Math.h"

class BoosterDrop {
public:
    // At the point given.
    static void Drop(Tollgrove::Enums::Sort booster, engine::Vector3 position);
    // At a random point of the spawn area "Third".
    static void DropOnTable(Tollgrove::Enums::Sort booster);
    // A gold bar with its presentation.
    static void PresentGoldBar();
};
