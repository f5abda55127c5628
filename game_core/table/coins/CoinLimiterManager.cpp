/*
 * Cycles through three states: Full waits for a drop, Timer lets the interval pass, and AddCoins
 * loads slots singly until it has made as many loads as there are slots. DropCoin empties a slot
 * and sets a flag that is acted on in Full, so a drop during another state does not restart the
 * timer.
 */
#include "game_core/table/coins/CoinLimiterManager.h"

#include <stdexcept>

#include "game_core/features/FeatureService.h"
#include "game_core/table/CoinSlotView.h"
#include "platform/engine/Time.h"

namespace Tollgrove::Manager {

namespace {
constexpr float kLoadStep = 0.3f;
}

void CoinLimiterManager::Awake() { instance_ = this; }

void CoinLimiterManager::Start() {
    for (auto& slot : slots)
        if (CoinSlotView* s = slot.Get()) s->AddCoin();
    currentState_ = State::Full;
}

bool CoinLimiterManager::HasCoinToDrop() const {
    for (const auto& slot : slots)
        if (CoinSlotView* s = slot.Get(); s && s->HasCoinToDrop()) return true;
    return false;
}

void CoinLimiterManager::DropCoin() {
    // Drops go from the back while loading goes from the front, so the filled slots stay together
    // at the start of the list.
    for (auto it = slots.rbegin(); it != slots.rend(); ++it) {
        CoinSlotView* s = it->Get();
        if (s && s->HasCoinToDrop()) {
            s->RemoveCoin();
            break;
        }
    }
    hasFreeSotsToGenerateCoin_ = true;
}

void CoinLimiterManager::Update() {
    const float now = static_cast<float>(engine::Time::GameTime());
    switch (currentState_) {
        case State::Full:
            if (hasFreeSotsToGenerateCoin_) {
                currentState_ = State::Timer;
                startTimerTime_ = now;
                // Read once per wait, so a changed interval applies from the next one.
                waitTimerTime_ = FeatureService::GetValue(FeatureType::CoinDropInterval);
            }
            break;
        case State::Timer:
            if (now - startTimerTime_ > waitTimerTime_) {
                currentState_ = State::AddCoins;
                addedCoins_ = 0;
                // The first load also waits a step: an interval of 2 begun at 10 ends after 12,
                // and the first coin comes after 12.3.
                lastAddCoinsTime_ = now;
            }
            break;
        case State::AddCoins: {
            if (now - lastAddCoinsTime_ <= kLoadStep) break;
            lastAddCoinsTime_ = now;
            for (auto& slot : slots) {
                CoinSlotView* s = slot.Get();
                if (s && !s->HasCoinToDrop()) {
                    s->AddCoin();
                    ++addedCoins_;
                    break;
                }
            }
            if (addedCoins_ >= static_cast<int>(slots.size())) {
                bool anyEmpty = false;
                // A drop during the round may have emptied a slot again; the flag then stays set
                // and Full starts a new timer at the next Update.
                for (auto& slot : slots)
                    if (CoinSlotView* s = slot.Get(); s && !s->HasCoinToDrop()) anyEmpty = true;
                hasFreeSotsToGenerateCoin_ = anyEmpty;
                currentState_ = State::Full;
            }
            break;
        }
        default:
            throw std::out_of_range("CoinLimiterManager state");
    }
}

}  // namespace Tollgrove::Manager
