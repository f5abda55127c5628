/*
 * Credits the spin at once, blocks input, and opens the mini-game scene from a delayed routine.
 * Because the spin is credited first, it is kept even if the scene cannot be opened.
 */
#include "game_core/table/coins/BonusWheelCoin.h"

#include "framework/startup/ApplicationManager.h"
#include "framework/log/Logger.h"
#include "framework/log/LoggerGroups.h"
#include "framework/startup/ScenesManager.h"
#include "game_core/player/Player.h"
#include "platform/engine/SceneManager.h"
#include "popups/PopupsManager.h"
#include "framework/MathUtility.h"

namespace Tollgrove::Entity {

namespace {

engine::Routine OpenBonusWheel() {
    co_await engine::WaitForSeconds(BonusWheelCoin::DELAY);
    ScenesManager* scenes = ScenesManager::Instance();
    if (scenes && engine::SceneManager::Exists(BonusWheelCoin::BONUS_WHEEL_SCENE)) {
        scenes->LoadMinigame(BonusWheelCoin::BONUS_WHEEL_SCENE);
        co_return;
    }
    // Without the mini-game the spin waits for later; the table must not stay blocked.
    Logger::LogError("No bonus-wheel scene to open", LoggerGroups::THRONGLE);
    if (PopupsManager* popups = PopupsManager::Instance()) popups->EnableInput();
}

}  // namespace

void BonusWheelCoin::DroppedBasket() {
    Gift::DroppedBasket();
    if (Player* player = Player::Instance()) player->SetSpins(MathUtility::AddClamped(player->Spins(), 1, 0));
    if (PopupsManager* popups = PopupsManager::Instance()) popups->DisableInput();
    // The routine runs on the ApplicationManager, so it does not depend on this coin staying
    // active through the 2.5 seconds. With no such host the routine that lifts the block would not
    // run, so input is enabled again right here.
    if (ApplicationManager* host = ApplicationManager::Instance())
        host->StartRoutine(OpenBonusWheel());
    else if (PopupsManager* popups = PopupsManager::Instance())
        popups->EnableInput();
}

}  // namespace Tollgrove::Entity
