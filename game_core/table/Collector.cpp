#include "game_core/table/Collector.h"

#include "framework/Utiltity/EventUtility.h"
#include "game_core/Player.h"
#include "game_core/TimeManager.h"
#include "game_core/table/Gift.h"
#include "game_core/table/SequenceCoin.h"
#include "game_core/table/TablePopups.h"
#include "services/AnalyticHelper.h"

namespace Tollgrove::Manager {

Collector::Collector() = default;
Collector::~Collector() = default;

void Collector::Start() {
    seqCoin_ = std::make_unique<Logics::SequenceCoin>();
    player_ = Player::Instance();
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
        if (!(p.y < Y)) continue;
        if (InBasket(p)) {
            PlayerStatistic& statistic = player->Statistic();
            statistic.BasketDroppedCoins += 1;
            AnalyticHelper::SendCoinDroppedAnalytic(statistic.BasketDroppedCoins);
            AnalyticHelper::SendActiveOnDayAnalytic(statistic.GetDays());
            engine::Ref<Entity::Gift> keep(gift);
            Enums::Sort sort = gift->Sort;
            gift->DroppedBasket();
            Utiltity::EventUtility::Rise(OnGotObject, this, keep.Get());
            if (seqCoin_ && (sort == Enums::Sort::Simple || sort == Enums::Sort::Mega)) seqCoin_->Dropped();
        } else {
            player->Statistic().OutsideDroppedCoins += 1;
            gift->DroppedOutside();
        }
        return;
    }
}

}  // namespace Tollgrove::Manager
