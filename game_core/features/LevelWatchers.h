#pragma once
// What a new level brings: its announcement with the reward, the rooms and the features it
// unlocks. Each popup goes through the popup queue, in this order: level-up, rooms, features.
#include <memory>

#include "framework/PlainBehaviourBase.h"
#include "game_core/player/LevelUp.h"
#include "platform/engine/Event.h"

namespace Tollgrove::Logics {

class LevelUpWatcher : public PlainBehaviourBase {
public:
    void OnCreated() override;
    void OnDestroyed() override;
    void ChangedLevel(const std::shared_ptr<Config::LevelUp>& entry, int level);

private:
    engine::Subscription changed_;
};

class LevelUnlockWatcher : public PlainBehaviourBase {
public:
    void OnCreated() override;
    void OnDestroyed() override;
    void ChangedLevel(int level);

private:
    engine::Subscription changed_;
};

}  // namespace Tollgrove::Logics

class FeatureUnlockedWatcher : public PlainBehaviourBase {
public:
    void OnStarted() override;
    void OnDestroyed() override;
    void ChangedLevel(int level);

private:
    engine::Subscription changed_;
};
