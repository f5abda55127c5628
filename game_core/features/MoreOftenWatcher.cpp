/*
 * Runs one endless routine per chance feature. SetUser checks the level and either starts the
 * routine or waits for a level that unlocks the feature. Each pass then fetches the feature's
 * state, rolls its chance, calls the subclass's Execute on success and sleeps for the state's
 * Delay.
 */
#include "game_core/features/MoreOftenWatcher.h"

#include "framework/MathUtility.h"
#include "framework/Utiltity/EventUtility.h"
#include "game_core/features/FeatureService.h"
#include "game_core/flow/GameContext.h"
#include "game_core/flow/GameSettings.h"
#include "game_core/player/Player.h"
#include "game_core/table/Spawner.h"
#include "screens/hud/XpProgressBar.h"

using Tollgrove::Enums::Sort;
using Tollgrove::Spawners::Spawner;

void MoreOftenWatcher::SetUser(Player* user) {
    PlainBehaviourBase::SetUser(user);
    // Without a player or a record the check assumes level 1.
    CheckLevel(user && user->Info ? user->Level() : 1);
}

void MoreOftenWatcher::CheckLevel(int level) {
    if (IsFeatureAvailable(level)) {
        // Without the feature in the settings the routine waits frame by frame for one.
        bool known = FeatureService::Features().count(GetFeature()) > 0;
        // A feature available from the outset waits one Delay before its first try: with Delay 30
        // it tries after 30 s, then about every 30 s. One unlocked during play tries at once.
        StartFeature(known ? FeatureService::GetFeatureState(GetFeature()).Delay : 0);
        return;
    }
    levelChanged_ = XpProgressBar::ChangedLevel.Subscribe([this](const auto&, int newLevel, int) {
        if (!IsFeatureAvailable(newLevel)) return;
        // One unlocking level is enough, so the watcher stops listening before it starts.
        levelChanged_.Reset();
        StartFeature(0);
    });
}

void MoreOftenWatcher::StartFeature(float initialWait) {
    // Guards against a second routine, which would double the rate of tries if SetUser ran again.
    if (started_) return;
    started_ = true;
    StartRoutine(Run(initialWait));
}

engine::Routine MoreOftenWatcher::Run(float initialWait) {
    co_await engine::WaitForSeconds(initialWait);
    while (true) {
        // Looked up anew on each pass, so no pointer to a state is used after the long wait below.
        const FeatureState* state = nullptr;
        while (true) {
            if (FeatureService::Features().count(GetFeature())) {
                state = &FeatureService::GetFeatureState(GetFeature());
                break;
            }
            co_await engine::NextFrame();
        }
        float delay = state->Delay;
        // Delay is paid whether or not the roll succeeds.
        if (FeatureService::CheckFeatureChance(GetFeature())) Execute();
        // No pause of zero length: a state without a period would try every frame.
        co_await engine::WaitForSeconds(delay > 0 ? delay : 1.0f);
    }
}

void MoreOftenWatcher::OnDestroyed() { levelChanged_.Reset(); }

void PrizesMoreOften::Execute() {
    Tollgrove::Store::Present present;
    if (Spawner::TryGetRandomPrize(present)) Spawner::SpawnCoinWithAnimation(present.Category, present.Sort);
}

bool PuzzleMoreOften::IsFeatureAvailable(int playerLevel) const {
    auto settings = GameContext::GameSettings();
    // Missing settings count as available; Execute checks them again before it spawns anything.
    return !settings || playerLevel >= settings->PuzzlesAvailableLevel;
}

void PuzzleMoreOften::Execute() {
    auto settings = GameContext::GameSettings();
    Player* p = Player::Instance();
    if (!settings || !p || !p->Info) return;
    // One incomplete puzzle is enough to drop a single piece, whichever puzzle it is. Once all are
    // completed nothing drops.
    for (const auto& puzzle : settings->Puzzles)
        if (!p->Info->IsPuzzleCompleted(puzzle.Name)) {
            Spawner::SpawnCoinWithAnimation("PuzzlePiece", Sort::None);
            return;
        }
}

void SecretBoxMoreOften::Execute() { Spawner::SpawnCoinWithAnimation("SecretBox", Sort::None); }

// Spawns nothing itself; the subscribers of ReplaceCoin do the change.
void SimpleToSpecialCoinMoreOften::Execute() { Utiltity::EventUtility::Rise(ReplaceCoin); }

void SpecialCoinMoreOften::Execute() {
    // Run has just found this feature in the settings, so its state can be fetched without another
    // check.
    const auto& coins = FeatureService::GetFeatureState(GetFeature()).Coins;
    if (coins.empty()) return;
    Spawner::SpawnCoin(MathUtility::SelectRandomValue(coins), true);
}

void GoldBarMoreOften::Execute() { Spawner::SpawnCoinWithAnimation("Gold", Sort::Bar); }

void BonusWheelCoinMoreOften::Execute() { Spawner::SpawnCoin(Sort::BonusWheel, true); }

void CoinGiftMoreOften::Execute() { Spawner::SpawnCoin(Sort::Gift, true); }
