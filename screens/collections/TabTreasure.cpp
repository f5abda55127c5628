/*
 * Counts the player's amulets and swaps complete sets for gold bars. Switching to the tab or
 * pressing the trade button recounts from the player's record into minCollectionSet, which decides
 * whether the trade panel or the no-reward notice shows. A trade takes the amulets off the record,
 * shows the reward, saves and then recounts, so the labels match what is left.
 */
#include "screens/collections/TabTreasure.h"

#include <algorithm>
#include <string>

#include "game_core/player/GameInfo.h"
#include "game_core/player/Player.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIToggle.h"
#include "screens/collections/AmuletInfo.h"
#include "screens/collections/CollectionRewards.h"

namespace {
GameInfo* record() {
    Player* player = Player::Instance();
    return player && player->Info ? player->Info.get() : nullptr;
}
}  // namespace

void TabTreasure::Awake() {
    if (auto* toggle = TabTreasureButton.Get())
        toggle->onChange.Add([this] {
            if (auto* t = TabTreasureButton.Get(); t && t->Value()) UpdateView();
        });
    if (auto* button = TradeInAmuletButton.Get()) button->onClick.Set([this] { OnClickTradeInAmuletButton(); });
}

void TabTreasure::UpdateView() {
    GameInfo* info = record();
    const auto& all = AmuletInfo::All();
    int counts[3] = {0, 0, 0};
    for (size_t i = 0; i < all.size(); ++i) counts[i] = info ? info->Get<int>(all[i].Name, 0) : 0;
    engine::UILabel* labels[] = {amuletOfPowerLabel.Get(), amuletOfLightLabel.Get(), amuletOfWisdomLabel.Get()};
    for (int i = 0; i < 3; ++i)
        if (labels[i]) labels[i]->SetText(std::to_string(counts[i]));
    // The scarcest kind limits the sets: counts of 3, 1 and 2 make one set, worth 10 gold. A
    // negative count is held at zero.
    minCollectionSet = std::max(0, std::min({counts[0], counts[1], counts[2]}));
    if (auto* none = NoReward.Get()) none->SetActive(minCollectionSet == 0);
    if (auto* trade = TradeInAmulets.Get()) trade->SetActive(minCollectionSet != 0);
    if (auto* gold = CounterOfGold.Get())
        gold->SetText(minCollectionSet == 0 ? Unknown : std::to_string(minCollectionSet * GoldPerSet));
}

void TabTreasure::OnClickTradeInAmuletButton() {
    UpdateView();  // trade what the record holds now
    GameInfo* info = record();
    if (!info || minCollectionSet <= 0) return;
    const int sets = minCollectionSet;
    // One set takes one amulet of each kind: counts of 3, 1 and 2 become 2, 0 and 1, which leaves
    // nothing to trade again.
    for (const auto& amulet : AmuletInfo::All()) info->Add(amulet.Name, -sets);
    CollectionRewards::Show(Tollgrove::Popups::Reward(0, sets * GoldPerSet, 0), RewardSound);
    if (Player* player = Player::Instance()) player->Save(true);
    UpdateView();
}
