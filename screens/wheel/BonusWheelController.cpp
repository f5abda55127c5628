/*
 * Runs the bonus wheel from spin to payout. A click on spin takes one spin, draws a sector, writes
 * its reward to storage and triggers the matching animation; the collect click pays the reward,
 * removes the stored copy and makes the wheel ready again. A reward still stored at the next
 * start, or at quitting, is paid by PayPendingReward. The wheel is not turned back between spins,
 * so the turn already made is carried over and added when the next sector is looked up.
 */
#include "screens/wheel/BonusWheelController.h"

#include <stdexcept>

#include "framework/log/Logger.h"
#include "framework/MathUtility.h"
#include "framework/persistence/PersistenceManager.h"
#include "framework/ResourcesManager.h"
#include "framework/startup/ScenesManager.h"
#include "game_core/flow/Game.h"
#include "game_core/economy/GameEventHandler.h"
#include "game_core/player/Player.h"
#include "game_core/catalog/Sort.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "popups/ESCHandler.h"
#include "popups/PopupsManager.h"
#include "screens/wheel/SectorView.h"
#include "services/analytics/AcquisitionType.h"
#include "services/analytics/Analytic.h"

using namespace engine;
using Tollgrove::Enums::Sort;

// An empty result means the wheel cannot be used. The room's button asks with log false, so a
// wheel that is off is reported only when someone tries to open or fill it.
std::optional<std::vector<SectorData>> BonusWheelController::ReadSectors(bool log) {
    ResourcesManager* resources = ResourcesManager::Instance();
    std::string error;
    auto sectors = SectorData::FromTag(resources ? resources->FindTag(Tag) : nullptr, Sectors, &error);
    if (!sectors && log) Logger::LogError("The bonus wheel is off: the tag \"wheel\" can't fill its sectors (" + error + ")");
    return sectors;
}

void BonusWheelController::StartMinigame() {
    if (!ReadSectors(true)) return;
    if (auto* scenes = ScenesManager::Instance()) scenes->LoadMinigame(SceneName);
}

void BonusWheelController::Start() {
    if (spinButton) spinButton->onClick.Set([this] { SpinButton_OnClick(); });
    if (collectButton) collectButton->onClick.Set([this] { CollectButton_OnClick(); });
    if (closeButton) closeButton->onClick.Set([this] { CloseButton_OnClick(); });
    // Back is the close button here, not the leave question; while the wheel turns it does nothing.
    ESCHandler::AddTarget(this, ESCHandler::Layer::UnderPopups, [this] {
        // With no close button to ask, Back closes the screen directly.
        if (auto* close = closeButton.Get(); !close || close->IsEnabled()) CloseButton_OnClick();
        return true;
    });
    OnMessage("RotationFinish_AnimationEvent", [this] { RotationFinish_AnimationEvent(); });
    // Paid before the sectors are read, so a broken configuration does not hold back a reward
    // already won.
    PayPendingReward();
    if (!InitializeSectors()) {
        if (spinButton) spinButton->SetIsEnabled(false);  // the wheel is off; closing still works
        return;
    }
    StartGame();
}

// Sectors are matched by position: the first view gets the first entry, and the shorter of the two
// lists sets the end.
bool BonusWheelController::InitializeSectors() {
    auto data = ReadSectors(true);
    if (!data) return false;
    for (size_t i = 0; i < sectors.size() && i < data->size(); ++i)
        if (auto* view = sectors[i].Get()) view->Initialize((*data)[i]);
    return true;
}

void BonusWheelController::StartGame() {
    currentState = State::ReadyToSpin;
    if (auto* a = animatorController.Get()) a->SetTrigger("Intro");
}

void BonusWheelController::SpinButton_OnClick() {
    // Further clicks while the wheel turns cost no spin.
    if (currentState != State::ReadyToSpin) return;
    Player* player = Player::Instance();
    if (!player || !player->Info) return;
    if (player->Spins() <= 0) {
        ShowOutOfSpinPopup();
        return;
    }
    // Taken before Spin, so that the player save in StorePending already includes it.
    player->SetSpins(player->Spins() - 1);
    Spin();
}

void BonusWheelController::ShowOutOfSpinPopup() {
    PopupsManager* manager = PopupsManager::Instance();
    if (!manager) return;
    if (auto* popup = manager->Spawn(Tollgrove::Enums::PopupType::OutOfSpins)) manager->ShowOnTop(popup, true);
}

// A number set in nextDraw is used for one spin and then forgotten; otherwise the draw is random.
int BonusWheelController::GetSectorNumber() {
    if (nextDraw) {
        int draw = *nextDraw;
        nextDraw.reset();
        return draw;
    }
    return MathUtility::GetRandom(1, Sectors);
}

// Turns a draw into the sector at the pointer, given how far the wheel was turned before. If there
// were 8 sectors, a turn of 5 and a draw of 6 give 11, so sector 3, while 5 and 3 give 8, which
// stays 8. A draw from 1 to Sectors plus a turn below Sectors stays under twice Sectors, so the
// remainder is never 0.
int BonusWheelController::CurrectSectorNumber(int sectorNumber, int additionalValue) {
    int s = sectorNumber + additionalValue;
    return s <= Sectors ? s : s % Sectors;
}

// Numbers count from 1, so sector 1 is sectors[0]; a number out of range gives null.
SectorView* BonusWheelController::GetSectorViewByNumber(int number) {
    if (number < 1 || number > static_cast<int>(sectors.size())) return nullptr;
    return sectors[static_cast<size_t>(number - 1)].Get();
}

void BonusWheelController::Spin() {
    // Stays disabled until the collect, which also makes Back do nothing during the spin.
    if (closeButton) closeButton->SetIsEnabled(false);
    Analytic::SendEvent("wheel_spin");
    currentState = State::Rotation;
    wheelParentWithWrongPosition = nullptr;
    // Adds the last draw to the turn carried so far and must come before the new draw replaces it.
    // With 8 sectors, a turn of 5 and a last draw of 6 leave 3.
    additionalSectorNumber = (currentSectorNumber + additionalSectorNumber) % Sectors;
    currentSectorNumber = GetSectorNumber();
    currentSector = GetSectorViewByNumber(CurrectSectorNumber(currentSectorNumber, additionalSectorNumber));
    if (SectorView* view = currentSector.Get()) {
        InitializeReward(view->Data);
        // Kept with the spin: paid at the collect, or at the next start when the game quit first.
        StorePending(view->Data);
    }
    // The trigger takes the plain draw, because the animation turns on from where the wheel
    // stands; the shifted number serves to find the reward.
    if (auto* a = animatorController.Get()) a->SetTrigger("Spin" + std::to_string(currentSectorNumber));
}

void BonusWheelController::InitializeReward(const SectorData& data) {
    SectorView::ShowIcon(data.Type, rewardCoinIcon.Get(), rewardGoldBarIcon.Get(), rewardMegaCoinIcon.Get(), rewardCoinShowerIcon.Get());
    if (auto* label = rewardAmountLabel.Get()) label->SetText(std::to_string(data.Amount));
}

// Highlights the won sector when the animation reports its end; the reward itself waits for the
// collect click.
void BonusWheelController::RotationFinish_AnimationEvent() {
    if (auto* view = currentSector.Get()) view->Activate();
}

void BonusWheelController::CollectButton_OnClick() {
    // Once a collect has set the state back, a second click pays nothing.
    if (currentState != State::Rotation) return;
    if (auto* a = animatorController.Get()) a->SetTrigger("Collect");
    ResetRotation();
    if (closeButton) closeButton->SetIsEnabled(true);
    currentState = State::ReadyToSpin;
    if (SectorView* view = currentSector.Get()) {
        view->Deactivate();
        CollectReward(view->Data);
    }
    // Comes after CollectReward has saved the player, so the stored copy is kept until the reward
    // is in the record.
    ClearPending();
}

// Moves the turn from the parent to the container: the parent goes back to zero while the wheel
// looks unchanged. The next spin can then start its animation from zero, and
// additionalSectorNumber accounts for the turn that remains.
void BonusWheelController::ResetRotation() {
    Transform* container = wheelContainer.Get();
    if (!container || !container->Parent()) return;
    // Read before the parent is reset, since that changes the container's rotation in the world.
    Quaternion turned = container->Rotation();
    wheelParentWithWrongPosition = container->Parent();
    container->Parent()->SetLocalRotation(Quaternion::identity());
    container->SetRotation(turned);
}

// From a collect until the next spin clears the ref, this puts the parent back to zero every
// frame, undoing a turn written to it earlier in the frame.
void BonusWheelController::LateUpdate() {
    if (auto* parent = wheelParentWithWrongPosition.Get()) parent->SetLocalRotation(Quaternion::identity());
}

void BonusWheelController::CloseButton_OnClick() {
    ScenesManager* scenes = ScenesManager::Instance();
    if (!scenes) return;
    // Returns to the game played last; with none on record the screen stays open.
    if (auto game = scenes->GetLastGame()) scenes->LoadGame(game);
}

void BonusWheelController::OnApplicationQuit() { PayPendingReward(); }

// Coins and gold go through GameEventHandler, while mega coins and showers are added to the last
// game's coins by its name. The player is saved once the reward is added.
void BonusWheelController::CollectReward(const SectorData& data) {
    switch (data.Type) {
        case RewardType::Coin: GameEventHandler::AddCoin(SourceNewCoins::Reward, data.Amount); break;
        case RewardType::GoldBar: GameEventHandler::AddGold(data.Amount, "BonusWheel", AcquisitionType::Soft); break;
        case RewardType::MegaCoin: AddCoinsData("Coin", static_cast<int>(Sort::MegaCoin), data.Amount); break;
        case RewardType::CoinShower: AddCoinsData("Coin", static_cast<int>(Sort::Shower), data.Amount); break;
        default: throw std::out_of_range("RewardType");
    }
    if (Player* player = Player::Instance()) player->Save(true);
}

void BonusWheelController::AddCoinsData(const std::string& category, int sort, int count) {
    Player* player = Player::Instance();
    ScenesManager* scenes = ScenesManager::Instance();
    auto game = scenes ? scenes->GetLastGame() : nullptr;
    if (player && game) player->AddCoinsData(game->Name, category, static_cast<Sort>(sort), count);
}

// Writes the reward as JSON, the form PayPendingReward reads back, and saves it at once so that it
// outlasts a crash during the spin.
void BonusWheelController::StorePending(const SectorData& data) {
    PersistenceManager::SetString(PendingRewardKey, data.ToJson().dump());
    PersistenceManager::Save();
    if (Player* player = Player::Instance()) player->Save(true);  // the spin it cost, with it
}

void BonusWheelController::ClearPending() {
    PersistenceManager::DeleteKey(PendingRewardKey);
    PersistenceManager::Save();
}

// Returns true when a reward was paid. With no player or record loaded it leaves the stored reward
// in place for a later call.
bool BonusWheelController::PayPendingReward() {
    const std::string text = PersistenceManager::GetString(PendingRewardKey, "");
    if (text.empty()) return false;
    Player* player = Player::Instance();
    if (!player || !player->Info) return false;
    Json record;
    std::optional<SectorData> data;
    if (ParseJson(text, record)) data = SectorData::FromJson(record);
    // Removed before the result is checked, so an unreadable entry is reported once instead of at
    // every start.
    ClearPending();
    if (!data) {
        Logger::LogError("A spun wheel reward on record could not be read: " + text);
        return false;
    }
    CollectReward(*data);
    return true;
}
