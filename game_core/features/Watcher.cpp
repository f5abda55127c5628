/*
 * Passes each life-cycle step to the owned behaviours.
 */
#include "game_core/features/Watcher.h"

#include "game_core/player/Player.h"

void Watcher::AddBehaviour(std::unique_ptr<PlainBehaviourBase> behaviour) { behaviours_.push_back(std::move(behaviour)); }

void Watcher::OnCreated() {
    // Separate loops, so every behaviour has its host before any OnCreated runs; Start does the
    // same with the user.
    for (auto& b : behaviours_) b->SetHost(this);
    for (auto& b : behaviours_) b->OnCreated();
}

void Watcher::Start() {
    Player* player = Player::Instance();
    for (auto& b : behaviours_) b->SetUser(player);
    for (auto& b : behaviours_) b->OnStarted();
}

void Watcher::OnDestroy() {
    for (auto& b : behaviours_) b->OnDestroyed();
}
