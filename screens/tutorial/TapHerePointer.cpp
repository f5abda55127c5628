/*
 * Counts idle time while the game runs, starts a blink when the delay is reached and ends it in
 * step with the clip. A dropped coin resets the clock, saves the new count and asks a running
 * blink to stop, and the clip's own event then does the hiding. Awake must read the saved count
 * before Start tests it.
 */
#include "screens/tutorial/TapHerePointer.h"

#include "framework/persistence/PersistenceManager.h"
#include "game_core/player/GameInfo.h"
#include "game_core/player/Player.h"
#include "game_core/table/TapZone.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "screens/tutorial/TutorialController.h"

void TapHerePointer::Awake() {
    if (!area) area = GetComponent<engine::Animator>();
    if (auto* c = content.Get()) c->SetActive(false);
    coins = PersistenceManager::GetInt(DropedCoinsKey, 0);
    dropped_ = TapZone::UserDroppedCoin.Subscribe([this] { TapZone_UserDroppedCoin(); });
    sequenceFinished_ = TutorialController::TutorialSequenceFinished.Subscribe([this] { tutorialSequenceFinished = true; });
    OnMessage("OnStopBlink", [this] { OnStopBlink(); });
}

void TapHerePointer::OnDestroy() {
    dropped_.Reset();
    sequenceFinished_.Reset();
}

void TapHerePointer::Start() {
    if (auto* c = content.Get()) c->SetActive(false);
    player = Player::Instance();
    // With no player or no record this comes out true, so the clock runs without waiting for the
    // tutorial.
    tutorialSequenceFinished = !(player && player->Info && player->Info->TutorialCoins);
    StatsTest();
}

void TapHerePointer::StatsTest() {
    if (coins < EnoughCoins) return;
    SetEnabled(false);
    Destroy(gameObject());
}

void TapHerePointer::Update() {
    if (!running || !tutorialSequenceFinished) return;
    time += engine::Time::DeltaTime();
    if (time >= delay) {
        // Starting below zero keeps the blink out of the wait: with 5 and 10 the clock runs from
        // -5 to 10, so blinks start 15 seconds apart.
        time = -durationBlink;
        Blink();
    }
}

void TapHerePointer::LateUpdate() { StatsTest(); }

void TapHerePointer::Blink() {
    wasResetTimer = false;
    if (auto* c = content.Get()) c->SetActive(true);
    if (auto* a = area.Get()) a->SetBool(AnimShow, true);
    StopRoutine(pending_);
    pending_ = StartRoutine(StopBlinkLater());
}

engine::Routine TapHerePointer::StopBlinkLater() {
    co_await engine::WaitForSeconds(durationBlink);
    // Hides nothing by itself; the hint goes at the clip's next event, so a blink is not cut off
    // halfway.
    stopBlink = true;
}

void TapHerePointer::OnStopBlink() {
    // The clip raises this at the end of every loop, and it passes once the blink time is up or a
    // coin was dropped.
    if (!stopBlink && !wasResetTimer) return;
    if (auto* a = area.Get()) a->SetBool(AnimShow, false);
    if (auto* c = content.Get()) c->SetActive(false);
    stopBlink = false;
    wasResetTimer = false;
}

bool TapHerePointer::Blinking() const {
    const auto* c = content.Get();
    return c && c->ActiveSelf();
}

void TapHerePointer::TapZone_UserDroppedCoin() {
    if (coins >= EnoughCoins) return;
    ++coins;
    PersistenceManager::SetInt(DropedCoinsKey, coins);
    PersistenceManager::Save();  // fifty small writes in a player's life; none lost to a crash
    wasResetTimer = true;
    time = 0;
    // Left running, the timer would set stopBlink after the hint had gone and end the next blink
    // at its first loop.
    StopRoutine(pending_);
    pending_ = {};
}

void TapHerePointer::GameOver() {
    running = false;
    if (auto* c = content.Get()) c->SetActive(false);
    StopRoutine(pending_);
    if (auto* a = area.Get()) a->SetBool(AnimShow, false);
}

void TapHerePointer::GameContinue() { running = true; }
