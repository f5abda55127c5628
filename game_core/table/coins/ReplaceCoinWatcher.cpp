/*
 * Swaps one simple coin for a special one each time the feature's event fires. Both coins play
 * their mutation at the same spot, and each one reports back through its own subscription.
 * MutationFinished then tells them apart by sort: the simple coin despawns and the special one
 * stays at full size.
 */
#include "game_core/table/coins/ReplaceCoinWatcher.h"

#include "framework/MathUtility.h"
#include "game_core/features/FeatureService.h"
#include "game_core/features/MoreOftenWatcher.h"
#include "game_core/player/Player.h"
#include "game_core/catalog/SortUtility.h"
#include "game_core/table/coins/CoinMutation.h"
#include "game_core/table/coins/Gift.h"
#include "game_core/table/Spawner.h"
#include "platform/engine/Transform.h"

using Tollgrove::Entity::Gift;
using Tollgrove::Spawners::Spawner;

void ReplaceCoinWatcher::Awake() {
    replace_ = SimpleToSpecialCoinMoreOften::ReplaceCoin.Subscribe([this] { ReplaceCoin(); });
}

void ReplaceCoinWatcher::Start() {
    // Points at the player's own list, so later additions are seen here and the erase below
    // changes the player's data.
    if (Player* p = Player::Instance()) simpleCoins_ = &p->SimpleCoins;
}

void ReplaceCoinWatcher::OnDestroy() {
    replace_.Reset();
    finished_.clear();
}

void ReplaceCoinWatcher::ReplaceCoin() {
    if (!simpleCoins_ || simpleCoins_->empty()) return;
    auto highest = simpleCoins_->end();
    float best = 0;
    for (auto it = simpleCoins_->begin(); it != simpleCoins_->end(); ++it) {
        Gift* g = it->Get();
        if (!g) continue;
        float y = g->transform()->Position().y;
        // The end test admits the first live coin whatever its height, so tables below zero work:
        // of -3 and -2, the coin at -2 wins. Equal heights keep the earlier coin.
        if (highest == simpleCoins_->end() || y > best) {
            highest = it;
            best = y;
        }
    }
    if (highest == simpleCoins_->end()) return;
    // Taken before the erase, which invalidates the iterator.
    Gift* old = highest->Get();
    oldCoin_ = old;
    // Off the list, the coin cannot be picked again while its mutation is still playing.
    simpleCoins_->erase(highest);
    Play(old->GetComponent<CoinMutation>());

    const auto& coins = FeatureService::GetFeatureState(FeatureType::ChangeSimpleToSpecialCoin).Coins;
    if (coins.empty()) return;
    Tollgrove::Enums::Sort sort = MathUtility::SelectRandomValue(coins);
    // The old coin is still in place here, since it leaves only when its animation finishes.
    engine::Vector3 position = old->transform()->Position();
    Gift* coin = Spawner::SpawnCoin("Coin", sort, position, old->transform()->Rotation(), true, true);
    if (!coin) return;
    specialCoin_ = coin->transform();
    // Starts small; MutationFinished sets the scale to 1 in the end.
    coin->transform()->SetLocalScale({0.1f, 0.1f, 0.1f});
    Play(coin->GetComponent<CoinMutation>());

    if (engine::Transform* smoke = Spawner::Spawn(Spawner::PARTICLES, COIN_MUTATION_EFFECT)) {
        engine::Transform* prefab = Spawner::GetTemplate(Spawner::PARTICLES, COIN_MUTATION_EFFECT);
        smoke->SetParent(coin->transform(), false);
        smoke->SetLocalPosition({0, 0, 0});
        smoke->SetLocalScale({1, 1, 1});
        // The parent is set without keeping the world pose, so the local pose is written out in
        // full, with the rotation taken from the template.
        if (prefab) smoke->SetLocalRotation(prefab->LocalRotation());
    }
    auto rays = coinMutationEffectColored.find(sort);
    if (rays != coinMutationEffectColored.end())
        // An effect spawns at the origin: put it over the old coin.
        if (engine::Transform* t = Spawner::Spawn(Spawner::PARTICLES, rays->second, position + engine::Vector3{0, 1, 0},
                                                  engine::Quaternion::identity(), true))
            t->SetPosition(position + engine::Vector3{0, 1, 0});
}

void ReplaceCoinWatcher::Play(CoinMutation* mutation) {
    if (!mutation) return;
    // Subscribed before playing, so the end cannot be missed. The map holds one subscription per
    // mutation, and a repeated play replaces the old one.
    finished_[mutation] = mutation->AnimationFinished.Subscribe([this](CoinMutation* m) { MutationFinished(m); });
    mutation->PlayMutation();
}

void ReplaceCoinWatcher::MutationFinished(CoinMutation* mutation) {
    finished_.erase(mutation);
    mutation->GetTransform()->SetLocalScale({1, 1, 1});
    Gift* gift = mutation->GetEntity();
    if (gift && SortUtility::IsSimpleCoin(gift->Sort)) gift->Despawn();
}
