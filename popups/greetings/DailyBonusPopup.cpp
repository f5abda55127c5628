/*
 * Works out the current bonus day from the player's series start, marks the cells by it and pays
 * out the marked one. Show restarts the series after a long absence, sets the cell states,
 * remembers today's cell in currentView and fills in the configured rewards. OnClickCollect then
 * pays the reward held by that cell, so what is granted is what the cell was last given.
 */
#include "popups/greetings/DailyBonusPopup.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "framework/log/Logger.h"
#include "framework/ResourcesManager.h"
#include "framework/SceneObjectUtility.h"
#include "game_core/economy/GameEventHandler.h"
#include "game_core/player/Player.h"
#include "game_core/economy/SourceNewCoins.h"

namespace {
// A player without Info counts as none, because Show reads the last played date through it.
Player* RecordOwner() {
    Player* p = Player::Instance();
    return p && p->Info ? p : nullptr;
}
}  // namespace

int DailyBonusPopup::BonusDay(DateTime date) {
    Player* p = RecordOwner();
    if (!p) return 1;
    DateTime start = p->Statistic().GetBonusDaysStartDate();
    double days = date.SecondsSince(start) / 86'400.0;
    // Truncation goes towards zero: 36 hours after the start is 1.5 days, cut to 1, so day 2. A
    // date 12 hours before the start gives -0.5, cut to 0, and still counts as day 1.
    return static_cast<int>(std::trunc(days)) + 1;
}

int DailyBonusPopup::LastPrizeBonusDay() {
    Player* p = RecordOwner();
    return p ? BonusDay(p->GetLastDateDailyGift()) : 0;
}

bool DailyBonusPopup::NeedToShow() { return RecordOwner() && LastPrizeBonusDay() < CurrentBonusDay(); }

void DailyBonusPopup::Start() {
    player = Player::Instance();
    SceneObjectUtility::SetEventDelegate(collectButton.Get(), [this] { OnClickCollect(); });
}

void DailyBonusPopup::Show() {
    AnimatorPopup::Show();
    Player* p = RecordOwner();
    if (!p) return;
    DateTime now = DateTime::UtcNow();
    // The restart has to come before CurrentBonusDay below, which counts from the start date.
    if (now.SecondsSince(p->Info->GetLastPlayedDateTime()) > TimeoutDays * 86'400.0) p->Statistic().ResetBonusDaysStartDate();
    int cells = static_cast<int>(days.size());
    // Days past the last cell stay on it: with 7 cells, day 9 marks cell 7. The inner max keeps
    // the upper bound at 1 for an empty row, since std::clamp needs low <= high.
    int day = std::clamp(CurrentBonusDay(), 1, std::max(cells, 1));
    currentView = {};
    for (int i = 0; i < cells; ++i) {
        DayView* cell = days[static_cast<size_t>(i)].Get();
        if (!cell) continue;
        // A reused popup would otherwise keep the "Today" of an earlier showing on a later cell.
        DayView::State state = i + 1 < day ? DayView::State::Unlocked : i + 1 == day ? DayView::State::Today : DayView::State::Locked;
        cell->UpdateState(state);
        if (state == DayView::State::Today) currentView = cell;
    }
    FillRewards();
}

void DailyBonusPopup::FillRewards() {
    std::vector<DayView::DayReward> rewards;
    try {
        auto* resources = ResourcesManager::Instance();
        if (!resources || !resources->TryGetObjectByTag(TAG, rewards)) Logger::LogError("No daily bonus rewards in the configuration");
    } catch (const std::exception& e) {
        Logger::LogError(std::string("Broken daily bonus rewards in the configuration: ") + e.what());
        // The exception may have left the list half filled; cleared, it makes the cells below show
        // zero.
        rewards.clear();
    }
    for (size_t i = 0; i < days.size(); ++i) {
        DayView* cell = days[i].Get();
        if (!cell) continue;
        DayView::DayReward reward;  // a cell the configuration leaves out pays nothing
        reward.Amount = 0;
        if (i < rewards.size()) reward = rewards[i];
        try {
            cell->UpdateReward(reward);
        } catch (const std::out_of_range&) {
            Logger::LogError("Daily bonus day " + std::to_string(i + 1) + " has an unknown reward kind");
            DayView::DayReward none;
            // The default reward, Coin with amount 0, is a known kind, so this call does not throw
            // again; it also replaces whatever an earlier showing left in the cell.
            cell->UpdateReward(none);
        }
    }
}

void DailyBonusPopup::OnClickCollect() {
    // A second click during the hide animation must not pay again.
    if (IsHiding()) return;
    Player* p = RecordOwner();
    DayView* cell = currentView.Get();
    if (p && cell) {
        p->SetLastDateDailyGift();
        const DayView::DayReward& reward = cell->Reward();
        switch (reward.Type) {
            case DayView::RewardType::Coin:
                GameEventHandler::AddCoin(SourceNewCoins::Reward, reward.Amount);
                break;
            case DayView::RewardType::GoldBar:
                GameEventHandler::AddGold(reward.Amount, "DailyBonus", AcquisitionType::Soft);
                break;
            case DayView::RewardType::Spin:
                p->SetSpins(p->Spins() + reward.Amount);
                break;
        }
        // Saved after both the date and the reward have changed.
        p->Save(false);
    }
    Hide();
}
