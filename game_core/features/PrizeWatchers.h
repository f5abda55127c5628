#pragma once
// Prizes that fell into the collector: every one goes into the record's prize bag, and puzzle
// pieces also wait in the record's queue to be revealed.
#include "framework/PlainBehaviourBase.h"
#include "platform/engine/Event.h"

namespace Tollgrove::Entity {
class Prize;
}

class BagOfPrizes : public PlainBehaviourBase {
public:
    void OnCreated() override;
    void OnDestroyed() override;
    void PrizeDropped(Tollgrove::Entity::Prize* prize);

private:
    engine::Subscription dropped_;
};

class PuzzlePieceWatcher : public PlainBehaviourBase {
public:
    void OnCreated() override;
    void OnDestroyed() override;
    void PrizeDropped(Tollgrove::Entity::Prize* prize);

private:
    engine::Subscription dropped_;
};
