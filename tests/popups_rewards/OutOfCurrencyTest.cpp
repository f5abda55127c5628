// The out-of-coins and out-of-gold-bars popups, and the table's hooks that open the out-of-coins
// and secret-box popups through the popup manager.
#include <vector>

#include "PopupsFixture.h"
#include "game_core/economy/GameEventHandler.h"
#include "game_core/table/TablePopups.h"
#include "offers/OffersManager.h"
#include "platform/engine/GameObject.h"
#include "popups/rewards/OutOfCoins.h"
#include "popups/rewards/OutOfGoldBars.h"
#include "popups/rewards/SecretBoxPopup.h"
#include "services/UpdateChecker.h"

namespace {

using Tollgrove::Popups::Reward;

// There is no player and there are no settings here; the popups are reached through the hooks and
// the manager. The offers manager is added without further set-up, so the video paths run with no
// offer to show.
class OutOfCurrencyTest : public PopupsFixture {
protected:
    void SetUp() override {
        PopupsFixture::SetUp();
        Register(PopupType::Shop);
        engine::GameObject::Create("Offers")->AddComponent<OffersManager>();
    }
    // Opens the popup by the hook the table itself uses, then asks the manager for it. The result
    // is null if the hook opened nothing of that type.
    OutOfCoins* OpenOutOfCoins() {
        TablePopups::ShowOutOfCoins();
        return dynamic_cast<OutOfCoins*>(Manager().GetPopup(PopupType::OutOfCoins));
    }
};

TEST_F(OutOfCurrencyTest, TheTableOpensOneOutOfCoinsPopupThroughTheManager) {
    ASSERT_TRUE(TablePopups::ShowOutOfCoins) << "installed by the manager itself";
    auto* popup = OpenOutOfCoins();
    ASSERT_NE(popup, nullptr);
    TablePopups::ShowOutOfCoins();  // a second tap with no coins
    // The repeated call is dropped, not queued: one popup on screen and an empty queue. A queued
    // copy would come up as soon as the first was closed.
    EXPECT_EQ(Manager().OnScreen().size(), 1u);
    EXPECT_EQ(Manager().QueueSize(), 0u);
    EXPECT_FALSE(popup->videoButtonEnabled->ActiveSelf()) << "no offer can be shown";
    EXPECT_TRUE(popup->videoButtonDisabled->ActiveSelf());
}

TEST_F(OutOfCurrencyTest, ShopWaitsForTheFirstSecondThenOpensAfterTheHide) {
    auto* popup = OpenOutOfCoins();
    // Both presses fall at half a second, inside the lock, and must be lost rather than
    // remembered. The further 0.6 seconds bring the total past one second, and the next press
    // counts.
    Seconds(0.5);
    popup->ShopButton->OnClick();
    popup->closeButton->OnClick();
    Frames(2);
    EXPECT_TRUE(popup->IsShowing()) << "the buttons wait for the first second";
    Seconds(0.6);
    popup->ShopButton->OnClick();
    // Right after the press the popup is still hiding and can still be found; the shop is looked
    // for after the hide has ended.
    EXPECT_NE(Manager().GetPopup(PopupType::OutOfCoins), nullptr);
    Settle();
    EXPECT_FALSE(popup->IsShowing());
    EXPECT_NE(Manager().GetPopup(PopupType::Shop), nullptr) << "the shop follows once it has hidden";
}

TEST_F(OutOfCurrencyTest, CoinsArrivingCloseIt) {
    auto* popup = OpenOutOfCoins();
    Settle();
    GameEventHandler::AddedCoins.Raise(AddedCoinsParams(5, SourceNewCoins::ElapsedTime));
    Settle();
    EXPECT_FALSE(popup->IsShowing());
    EXPECT_FALSE(Manager().IsShowing());
    // A pooled popup may still hear the event, but it must neither hide again nor come back.
    GameEventHandler::AddedCoins.Raise(AddedCoinsParams(5, SourceNewCoins::ElapsedTime));  // in the pool: nothing happens
    Settle();
    EXPECT_FALSE(Manager().IsShowing());
}

TEST_F(OutOfCurrencyTest, VideoHidesAndEntersTheLocationEvenWithoutAnOffer) {
    for (PopupType type : {PopupType::OutOfCoins, PopupType::OutOfGoldBars}) {
        auto* popup = dynamic_cast<OutOfCurrencyPopup*>(Manager().Show(type));
        ASSERT_NE(popup, nullptr);
        // 1.1 seconds gets past the lock on the out-of-coins buttons.
        if (type == PopupType::OutOfCoins) Seconds(1.1);
        popup->VideoButton->OnClick();  // out of gold bars: at once, no lock
        Settle();
        EXPECT_FALSE(popup->IsShowing());
        EXPECT_FALSE(Manager().IsShowing()) << "the offers show nothing";
    }
}

TEST_F(OutOfCurrencyTest, SecretBoxFromTheTableShowsItsReward) {
    ASSERT_TRUE(TablePopups::ShowSecretBox);
    TablePopups::ShowSecretBox(Reward(40, 2, 0));
    auto* box = dynamic_cast<SecretBoxPopup*>(Manager().GetPopup(PopupType::SecretBoxPopup));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->CoinLabel()->Text(), "40");
    std::vector<Reward> paid;
    // Subscribed before Collect is pressed, and sub must stay in scope until the payment has been
    // counted.
    auto sub = SecretBoxPopup::SecretBoxReward.Subscribe([&](const Reward& r) { paid.push_back(r); });
    Settle();
    box->CollectButton->OnClick();
    Settle();
    EXPECT_EQ(paid, std::vector<Reward>{Reward(40, 2, 0)});
}

TEST_F(OutOfCurrencyTest, TheUpdateCheckOpensTheUpdatePopupOnTop) {
    ASSERT_TRUE(UpdateChecker::ShowUpdatePopup) << "installed by the manager itself";
    Manager().Show(PopupType::Shop);
    UpdateChecker::ShowUpdatePopup();
    UpdateChecker::ShowUpdatePopup();
    EXPECT_NE(Manager().GetPopup(PopupType::UpdateAvailable), nullptr) << "at once, over the open popup";
    // Two popups are the shop and one update popup, so the second call added nothing.
    EXPECT_EQ(Manager().OnScreen().size(), 2u);
}

TEST_F(OutOfCurrencyTest, TheHooksLeaveWithTheManager) {
    // The hooks lead into the manager, so they must be emptied when it is destroyed, or the table
    // would call into a dead object. InputDisabled differs: it must stay callable and answer
    // false.
    engine::DestroyImmediate(Manager().gameObject());
    EXPECT_FALSE(TablePopups::ShowOutOfCoins);
    EXPECT_FALSE(TablePopups::ShowSecretBox);
    EXPECT_FALSE(TablePopups::InputDisabled());
    EXPECT_FALSE(UpdateChecker::ShowUpdatePopup);
}

}  // namespace
