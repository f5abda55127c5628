#pragma once
// Scene components without behaviour, which scenes carry as markers.
#include "platform/engine/GameObject.h"

class CounterOfGold : public engine::Behaviour {};
class Bottles : public engine::Behaviour {};
class CoinsDebug : public engine::Behaviour {};
class PrizePoints : public engine::Behaviour {};

namespace Tollgrove {
class ShaderAutoAssigner : public engine::Behaviour {};
}  // namespace Tollgrove
