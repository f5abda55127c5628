#pragma once
// The HUD's XP bar, the one place where the level rises in play: it counts the experience within
// the current level, raises at most one level per added amount, writes the new level and the
// remainder into the player and announces the level through ChangedLevel.
#include <memory>

#include "game_core/player/LevelUp.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace engine {
class UIProgressBar;
}
namespace Tollgrove::Config {
class GameSettings;
}
class Player;
class AddXpParams;
class ScoreXpAnimationTriggerParams;

class XpProgressBar : public engine::Behaviour {
public:
    using LevelUp = Tollgrove::Config::LevelUp;
    // (the entry of the level just reached, the new level, the experience within it)
    inline static engine::Event<const std::shared_ptr<LevelUp>&, int, int> ChangedLevel;
    // The experience within the current level after a change.
    inline static engine::Event<int> OnChangedBar;

    // Sets the player's level and announces it with that level's entry and the current experience;
    // a level below 1 is refused with an error line.
    static void RiseChangedLevel(int newLevel);

    void Initialize(Player* player);
    void AddXp(int value);
    std::shared_ptr<LevelUp> GetLevelUp() const;
    std::shared_ptr<LevelUp> GetNextLevelUp() const;
    void LevelEventHandler_OnAddedXp(const AddXpParams& params);
    void ScoreXpAnimationTrigger(const ScoreXpAnimationTriggerParams& params);

    int Xp() const { return xp_; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::UIProgressBar> bar_;
    int xp_ = 0;
    engine::Ref<Player> player_;
    std::shared_ptr<LevelUp> nextLevelUp_;
    std::shared_ptr<const Tollgrove::Config::GameSettings> gameSettings_;
    engine::SubscriptionSet subscriptions_;
    bool refusedThreshold_ = false;  // logged once per threshold
};
