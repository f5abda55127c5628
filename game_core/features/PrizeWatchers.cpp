/*
 * Listens to PrizeDropped and writes what fell into the player's record. Both watchers take the
 * same event independently, so a puzzle piece is added to the bag and also counted in the queue.
 */
#include "game_core/features/PrizeWatchers.h"

#include "game_core/catalog/Category.h"
#include "game_core/player/Player.h"
#include "game_core/catalog/Present.h"
#include "game_core/table/prizes/Prize.h"

using Tollgrove::Entity::Prize;

namespace {

// Gives a borrowed pointer, fetched anew for each drop and not stored, or null while there is no
// player or record.
GameInfo* record() {
    Player* p = Player::Instance();
    return p && p->Info ? p->Info.get() : nullptr;
}

}  // namespace

void BagOfPrizes::OnCreated() {
    PlainBehaviourBase::OnCreated();
    dropped_ = Prize::PrizeDropped.Subscribe([this](Prize* prize) { PrizeDropped(prize); });
}

void BagOfPrizes::OnDestroyed() {
    PlainBehaviourBase::OnDestroyed();
    dropped_.Reset();
}

void BagOfPrizes::PrizeDropped(Prize* prize) {
    GameInfo* info = record();
    if (!prize || !info) return;
    info->AddPrize(Tollgrove::Store::Present(prize->Category, prize->Sort));
}

void PuzzlePieceWatcher::OnCreated() {
    PlainBehaviourBase::OnCreated();
    dropped_ = Prize::PrizeDropped.Subscribe([this](Prize* prize) { PrizeDropped(prize); });
}

void PuzzlePieceWatcher::OnDestroyed() {
    PlainBehaviourBase::OnDestroyed();
    dropped_.Reset();
}

void PuzzlePieceWatcher::PrizeDropped(Prize* prize) {
    GameInfo* info = record();
    if (!prize || !info || prize->Category != Tollgrove::Entity::Category::PuzzlePiece) return;
    // Just a count: which puzzle the piece belongs to is not kept here.
    info->puzzlesQueue += 1;
}
