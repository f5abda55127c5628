#pragma once
// A row of day cells with the current bonus day marked; Collect grants that day's reward (coins,
// gold bars or bonus-wheel spins) and records the day. Bonus days are 24-hour periods from the
// series' start; a player away for more than two days starts again at day 1.
#include <vector>

#include "game_core/DateTime.h"
#include "popups/AnimatorPopup.h"
#include "popups/greetings/DayView.h"

class Player;

class DailyBonusPopup : public AnimatorPopup {
public:
    static constexpr const char* TAG = "daily_bonus";
    static constexpr double TimeoutDays = 2.0;

    // Set in the template: the cells in day order.
    engine::Ref<engine::UIButton> collectButton;
    std::vector<engine::Ref<DayView>> days;

    PopupType GetPopupType() const override { return PopupType::DailyBonus; }
    void Show() override;
    void OnClickCollect();
    DayView* CurrentView() const { return currentView.Get(); }

    // Whether the current bonus day is later than the bonus day of the last collected gift.
    static bool NeedToShow();
    // The whole days from the series' start to `date`, plus 1 (0 or less for a start in the future).
    static int BonusDay(DateTime date);
    static int CurrentBonusDay() { return BonusDay(DateTime::UtcNow()); }
    static int LastPrizeBonusDay();

protected:
    void Start() override;

private:
    void FillRewards();

    engine::Ref<Player> player;
    engine::Ref<DayView> currentView;
};
