/*
 * Walks the player's live object list and settles at most one object per frame as collected or
 * lost. Each active object is tested first for being out of play, then for having fallen below the
 * collector's height. Start looks up the player, table and pusher; without a table no object
 * counts as out of play, and without a pusher only sunk ones do.
 */
#include "game_core/table/Collector.h"

#include "framework/Utiltity/EventUtility.h"
#include "game_core/player/Player.h"
#include "game_core/flow/TimeManager.h"
#include "game_core/table/EdgeSurface.h"
#include "game_core/table/coins/Gift.h"
#include "game_core/table/PusherMover.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider.h"
#include "game_core/table/coins/SequenceCoin.h"
#include "game_core/table/TablePopups.h"
#include "services/analytics/AnalyticHelper.h"

namespace Tollgrove::Manager {

// Constructor and destructor are defined here because the unique_ptr member needs the complete
// SequenceCoin type, which the header only declares.
Collector::Collector() = default;
Collector::~Collector() = default;

void Collector::Start() {
    seqCoin_ = std::make_unique<Logics::SequenceCoin>();
    player_ = Player::Instance();
    if (auto* edge = engine::Engine::FindObjectOfType<EdgeSurface>()) table_ = edge->GetComponent<engine::BoxCollider>();
    if (auto* mover = engine::Engine::FindObjectOfType<PusherMover>()) pusher_ = mover->GetComponent<engine::BoxCollider>();
}

bool Collector::OutOfPlay(const Entity::Gift& gift, engine::Vector3 p) {
    engine::Collider* table = table_.Get();
    if (!table) return false;
    engine::Bounds field = table->bounds();
    const bool over = p.x > field.min().x && p.x < field.max().x && p.z > field.min().z && p.z < field.max().z;
    if (!over) {
        // Leaving the footprint ends the wait, so a later stay behind the pusher is timed from
        // zero.
        behindSince_.erase(&gift);
        return false;
    }
    // With the table's top at y = 0, an object inside the footprint is lost once it is below -0.1.
    if (p.y < field.max().y - SUNK) return true;
    engine::Collider* pusher = pusher_.Get();
    if (!pusher) return false;
    engine::Bounds block = pusher->bounds();
    if (p.z > block.max().z && p.y < block.max().y) {
        const double now = engine::Time::GameTime();
        // try_emplace keeps the time of the first sighting: an object first seen behind the pusher
        // at 10 s is lost once the clock passes 13 s.
        auto [it, added] = behindSince_.try_emplace(&gift, now);
        return !added && now - it->second > BEHIND_PUSHER_SECONDS;
    }
    behindSince_.erase(&gift);
    return false;
}

void Collector::Update() {
    if (TablePopups::InputDisabled() || TimeManager::IsTimePaused()) return;
    Check();
    if (seqCoin_) seqCoin_->Update();
}

void Collector::Check() {
    Player* player = player_.Get();
    if (!player) return;
    auto& coins = player->AllCoins;  // the live list: collection takes the object out of it
    for (size_t i = 0; i < coins.size(); ++i) {
        Entity::Gift* gift = coins[i].Get();
        if (!gift || !gift->gameObject()->ActiveInHierarchy()) continue;
        engine::Vector3 p = gift->GetTransform()->Position();
        if (OutOfPlay(*gift, p)) {
            // The map is keyed by address, so an entry left behind would hand its old time to an
            // object used again from the pool.
            behindSince_.erase(gift);
            player->Statistic().OutsideDroppedCoins += 1;
            gift->DroppedOutside();
            return;
        }
        // Written as a negated comparison, so a height that is not a number is passed over too.
        if (!(p.y < Y)) continue;
        if (InBasket(p)) {
            PlayerStatistic& statistic = player->Statistic();
            statistic.BasketDroppedCoins += 1;
            AnalyticHelper::SendCoinDroppedAnalytic(statistic.BasketDroppedCoins);
            AnalyticHelper::SendActiveOnDayAnalytic(statistic.GetDays());
            // Collecting may despawn or destroy the object, so its sort is read beforehand and
            // listeners get it through a reference.
            engine::Ref<Entity::Gift> keep(gift);
            Enums::Sort sort = gift->Sort;
            gift->DroppedBasket();
            Utiltity::EventUtility::Rise(OnGotObject, this, keep.Get());
            if (seqCoin_ && (sort == Enums::Sort::Simple || sort == Enums::Sort::Mega)) seqCoin_->Dropped();
        } else {
            player->Statistic().OutsideDroppedCoins += 1;
            gift->DroppedOutside();
        }
        // Handling an object can shrink the list being walked, so the loop ends here and the next
        // frame starts again from the front.
        return;
    }
}

}  // namespace Tollgrove::Manager
