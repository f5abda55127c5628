#pragma once
// The silver coin that a dropped coin turns into by chance; a special coin with nothing of its own.
#include "game_core/table/coins/SpecialCoin.h"

namespace Tollgrove::Entity {

class CoinSilver : public SpecialCoin {};

}  // namespace Tollgrove::Entity
