#pragma once
// Chance watchers: once their feature is available at the player's level, every Delay seconds of
// game time they try the feature's chance and on success put something on the table. The state
// is read at every pass, so upgrades and new settings apply from the next one.
#include "framework/PlainBehaviourBase.h"
#include "game_core/features/FeatureType.h"
#include "platform/engine/Event.h"

class MoreOftenWatcher : public PlainBehaviourBase {
public:
    virtual FeatureType GetFeature() const = 0;
    virtual void Execute() = 0;
    virtual bool IsFeatureAvailable(int playerLevel) const { return true; }

    void SetUser(Player* user) override;
    void OnDestroyed() override;
    bool Started() const { return started_; }

private:
    void CheckLevel(int level);
    void StartFeature(float initialWait);
    engine::Routine Run(float initialWait);

    bool started_ = false;
    engine::Subscription levelChanged_;
};

class PrizesMoreOften : public MoreOftenWatcher {
public:
    FeatureType GetFeature() const override { return FeatureType::PrizesMoreOften; }
    void Execute() override;
};

class PuzzleMoreOften : public MoreOftenWatcher {
public:
    FeatureType GetFeature() const override { return FeatureType::PuzzleMoreOften; }
    void Execute() override;
    bool IsFeatureAvailable(int playerLevel) const override;
};

class SecretBoxMoreOften : public MoreOftenWatcher {
public:
    FeatureType GetFeature() const override { return FeatureType::SecretBoxMoreOften; }
    void Execute() override;
};

class SimpleToSpecialCoinMoreOften : public MoreOftenWatcher {
public:
    // Answered by the coin mutation.
    inline static engine::Event<> ReplaceCoin;
    FeatureType GetFeature() const override { return FeatureType::ChangeSimpleToSpecialCoin; }
    void Execute() override;
};

class SpecialCoinMoreOften : public MoreOftenWatcher {
public:
    FeatureType GetFeature() const override { return FeatureType::SpecialCoinMoreOften; }
    void Execute() override;
};

class GoldBarMoreOften : public MoreOftenWatcher {
public:
    FeatureType GetFeature() const override { return FeatureType::GoldBarMoreOften; }
    void Execute() override;
};

class BonusWheelCoinMoreOften : public MoreOftenWatcher {
public:
    FeatureType GetFeature() const override { return FeatureType::BonusWheelCoinMoreOften; }
    void Execute() override;
};

class CoinGiftMoreOften : public MoreOftenWatcher {
public:
    FeatureType GetFeature() const override { return FeatureType::CoinGiftMoreOften; }
    void Execute() override;
};
