#pragma once
// Opened by a tap on the table with no coins left. It closes by itself as soon as coins arrive,
// whatever brings them, and its buttons wait for the first second of real time after it shows.
#include "popups/rewards/OutOfCurrencyPopup.h"

class OutOfCoins : public OutOfCurrencyPopup {
public:
    static constexpr float LockSeconds = 1.0f;

    PopupType GetPopupType() const override { return PopupType::OutOfCoins; }
    void Show() override;

protected:
    ScenarioLocation Location() const override { return ScenarioLocation::OutOfCoinsWindow; }
    void OnCreated() override;
    void OnDestroy() override;

private:
    engine::Routine LockRoutine();
    void SetButtonsEnabled(bool enabled);

    engine::Subscription addedCoins_;
    engine::RoutineHandle lock_;
};
