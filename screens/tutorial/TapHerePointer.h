#pragma once
// Blinks a "tap here" hint over the table after the opening tutorial whenever the player stops
// dropping coins for a while, until 50 coins have been dropped since installation.
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine
class Player;

class TapHerePointer : public engine::Behaviour {
public:
    static constexpr const char* AnimShow = "show";
    static constexpr const char* DropedCoinsKey = "DropedCoins";
    static constexpr int EnoughCoins = 50;

    engine::Ref<engine::Animator> area;
    engine::Ref<engine::GameObject> content;
    float delay = 10;
    float durationBlink = 5;

    bool IsPlayerNeedHelp() const { return coins < EnoughCoins; }
    void GameOver();
    void GameContinue();
    // The blink clip's event.
    void OnStopBlink();
    int Coins() const { return coins; }
    bool Blinking() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Blink();
    void StatsTest();
    void TapZone_UserDroppedCoin();
    engine::Routine StopBlinkLater();

    float time = 0;
    bool stopBlink = false;
    bool wasResetTimer = false;
    bool tutorialSequenceFinished = false;
    Player* player = nullptr;
    int coins = 0;
    bool running = true;
    engine::RoutineHandle pending_;
    engine::Subscription dropped_, sequenceFinished_;
};
