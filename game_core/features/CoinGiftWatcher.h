#pragma once
// A gift coin in the collector releases a batch of surprises: its feature names the kinds and
// how many, one every half second of game time.
#include <map>
#include <string>

#include "framework/actions/ExecutingAction.h"
#include "framework/PlainBehaviourBase.h"
#include "platform/engine/Event.h"

class CoinGiftWatcher : public PlainBehaviourBase {
public:
    static constexpr float STEP = 0.5f;

    void OnCreated() override;
    void OnDestroyed() override;
    void CoinGiftDropped();
    const std::map<std::string, ExecutingActionPtr>& Actions() const { return actions_; }

private:
    engine::Routine Batch();

    std::map<std::string, ExecutingActionPtr> actions_;
    engine::Subscription dropped_;
};
