/*
 * Runs the tutorial's steps from one coroutine and three game events. Awake takes the player,
 * which may start the opening chain, and then subscribes to the events; each handler checks its
 * flag in the player's record before it shows anything. ShowStep hands the popup a callback that
 * clears the flag on showing. The chain waits for each popup to hide before the next and finally
 * raises TutorialSequenceFinished, which lets the tap-here hint begin.
 */
#include "screens/tutorial/TutorialController.h"

#include "framework/startup/ScenesManager.h"
#include "game_core/player/GameInfo.h"
#include "game_core/player/Player.h"
#include "game_core/table/coins/SequenceCoin.h"
#include "popups/PopupsManager.h"
#include "screens/hud/ShakeWidgetAnimationLogic.h"
#include "screens/tutorial/TutorialPopup.h"
#include "services/analytics/Analytic.h"

using Tollgrove::Enums::PopupType;
using Tollgrove::Logics::SequenceCoin;

namespace {
// With no scene manager the room counts as up, so the opening chain does not wait forever;
// TutorialPopup::Show judges that case the same way.
bool RoomIsUp() {
    ScenesManager* scenes = ScenesManager::Instance();
    return !scenes || (scenes->IsGame() && !scenes->IsLoading());
}
}  // namespace

void TutorialController::Awake() {
    SetUser(Player::Instance());
    coinAttack_ = SequenceCoin::CoinAttack.Subscribe([this] { SequenceCoin_CoinAttack(); });
    sectorFilled_ = ShakeWidgetAnimationLogic::SectorWasFilled.Subscribe([this](int) { ShakeWidgetAnimationLogic_SectorWasFilled(); });
    coinDropped_ = SequenceCoin::SequenceCoinDropped.Subscribe(
        [this](const Tollgrove::Logics::SequenceCoinDroppedParams&) { SequenceCoin_SequenceCoinDropped(); });
}

void TutorialController::OnDestroy() {
    coinAttack_.Reset();
    sectorFilled_.Reset();
    coinDropped_.Reset();
}

// Every call that finds the flag set starts another chain, so call it once for a player.
void TutorialController::SetUser(Player* value) {
    player = value;
    if (player && player->Info && player->Info->TutorialCoins) StartRoutine(OpeningChain());
}

TutorialPopup* TutorialController::ShowTutorialPopup(PopupType kind) {
    PopupsManager* manager = PopupsManager::Instance();
    if (!manager) return nullptr;
    // Null when the spawn fails or gives a popup of another class; the opening chain ends on that.
    auto* popup = dynamic_cast<TutorialPopup*>(manager->Spawn(kind));
    if (!popup) return nullptr;
    manager->ShowOnTop(popup, true);
    return popup;
}

// The flag is a pointer to a member of GameInfo, so one method serves all the flagged steps. The
// callback is set before ShowOnTop because the popup may show within that call.
TutorialPopup* TutorialController::ShowStep(PopupType kind, bool GameInfo::*flag) {
    PopupsManager* manager = PopupsManager::Instance();
    auto* popup = manager ? dynamic_cast<TutorialPopup*>(manager->Spawn(kind)) : nullptr;
    if (!popup) return nullptr;
    // Cleared once it shows: a popup still waiting in the queue when the room closes comes again.
    popup->shown = [flag] {
        Player* p = Player::Instance();
        if (!p || !p->Info) return;
        (*p->Info).*flag = false;
        p->Save(true);
    };
    manager->ShowOnTop(popup, true);
    return popup;
}

// Ends when the popup raises its hide event. The subscription and the bool it writes live in the
// coroutine until then; a hide raised before this subscribes would be missed.
engine::Routine TutorialController::WaitHidden(TutorialPopup* popup) {
    if (!popup) co_return;
    bool hidden = false;
    engine::Subscription hided = popup->Hided().Subscribe([&hidden](Tollgrove::Popups::IPopup*, PopupType) { hidden = true; });
    co_await engine::WaitUntil([&hidden] { return hidden; });
}

engine::Routine TutorialController::OpeningChain() {
    struct Step {
        PopupType kind;
        const char* name;
    };
    static const Step steps[] = {{PopupType::TutorialCoins, "TutorialCoins"},
                                 {PopupType::TutorialTapHere, "TutorialTapHere"},
                                 {PopupType::TutorialPlatformFront, "TutorialPlatformFront"},
                                 {PopupType::TutorialPlatformSides, "TutorialPlatformSides"}};
    for (int i = 0; i < 4; ++i) {
        // A slow load's long frames would use the wait up behind the loading overlay, where the
        // popup is turned away: count it from the room being up.
        co_await engine::WaitUntil(RoomIsUp);
        co_await engine::WaitForSeconds(delay);
        TutorialPopup* popup;
        if (i == 0) {
            Analytic::TutorialStart();
            // This flag alone gates the whole chain: once the first popup has shown, the other
            // three do not come back on a later visit.
            popup = ShowStep(steps[0].kind, &GameInfo::TutorialCoins);
        } else {
            popup = ShowTutorialPopup(steps[i].kind);
        }
        // Leaving here raises no TutorialSequenceFinished, so the hint keeps waiting.
        if (!popup) co_return;
        co_await WaitHidden(popup);
        // Sent after the popup is hidden and counted from 1: i = 2 reports step 3. The later
        // popups go on with 5, 6 and 7.
        Analytic::TutorialStep(i + 1, steps[i].name);
    }
    TutorialSequenceFinished.Raise();
}

void TutorialController::SequenceCoin_CoinAttack() {
    // The flag stays set until the popup is on screen, so coinAttackPending_ is what stops a
    // second combo from queueing another one meanwhile.
    if (!player || !player->Info || !player->Info->TutorialCoinAttack || coinAttackPending_) return;
    Analytic::TutorialStep(5, "TutorialCoinAttack");
    coinAttackPending_ = true;
    ShowStep(PopupType::TutorialCoinAttack, &GameInfo::TutorialCoinAttack);
    coinAttack_.Reset();
}

void TutorialController::SequenceCoin_SequenceCoinDropped() {
    // Only the first such coin of each room visit is considered.
    coinDropped_.Reset();
    if (!player || !player->Info || !player->Info->TutorialShake1) return;
    ShowStep(PopupType::TutorialShake1, &GameInfo::TutorialShake1);
    Analytic::TutorialStep(6, "TutorialShake1");
}

void TutorialController::ShakeWidgetAnimationLogic_SectorWasFilled() {
    if (!player || !player->Info || !player->Info->TutorialShake2) return;
    // Dropped before the two-second wait, so another sector filled in that time cannot start a
    // second popup.
    sectorFilled_.Reset();
    StartRoutine(ShowShake2WithDelay(2));
}

engine::Routine TutorialController::ShowShake2WithDelay(float delayBeforePopup) {
    co_await engine::WaitForSeconds(delayBeforePopup);
    Analytic::TutorialStep(7, "TutorialShake2");
    Analytic::TutorialComplete();
    Analytic::SendConversionEvent("tutorial_completed_or_skipped");
    ShowStep(PopupType::TutorialShake2, &GameInfo::TutorialShake2);
}
