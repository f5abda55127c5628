/*
 * Adds two things to the shared popup: it hides when coins are added, and it keeps its buttons
 * disabled for a moment after each showing.
 */
#include "popups/rewards/OutOfCoins.h"

#include "game_core/economy/GameEventHandler.h"
#include "platform/ui/UIButton.h"

void OutOfCoins::OnCreated() {
    OutOfCurrencyPopup::OnCreated();
    // Kept while the instance waits in the pool; a hide then changes nothing.
    addedCoins_ = GameEventHandler::AddedCoins.Subscribe([this](const AddedCoinsParams&) { Hide(); });
}

void OutOfCoins::OnDestroy() { addedCoins_.Reset(); }

void OutOfCoins::Show() {
    OutOfCurrencyPopup::Show();
    // Shown again after 0.6 seconds, the old routine would unlock the buttons 0.4 seconds into the
    // new showing, so it is stopped first.
    if (lock_.IsRunning()) StopRoutine(lock_);
    lock_ = StartRoutine(LockRoutine());
}

engine::Routine OutOfCoins::LockRoutine() {
    SetButtonsEnabled(false);
    co_await engine::WaitForSecondsRealtime(LockSeconds);
    // A popup that began to hide during the wait keeps its buttons disabled.
    if (!IsHiding()) SetButtonsEnabled(true);
}

void OutOfCoins::SetButtonsEnabled(bool enabled) {
    for (engine::UIButton* button : {ShopButton.Get(), VideoButton.Get(), closeButton.Get()})
        if (button) button->SetIsEnabled(enabled);
}
