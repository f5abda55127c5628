// The first-run tutorial in a room as a new player meets it: the opening chain of four popups,
// the one-shot steps, the flags kept until a step's popup has shown, and the tap hint's count.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/GameBoot.h"
#include "framework/persistence/PersistenceManager.h"
#include "framework/startup/ScenesManager.h"
#include "game_core/flow/GameContext.h"
#include "game_core/player/GameInfo.h"
#include "game_core/player/GameInfoHelper.h"
#include "game_core/player/Player.h"
#include "game_core/table/coins/SequenceCoin.h"
#include "game_core/table/TapZone.h"
#include "platform/core/ThreadPool.h"
#include "platform/engine/RunReport.h"
#include "platform/sdk/AnalyticsLog.h"
#include "platform/storage/Files.h"
#include "platform/ui/UILabel.h"
#include "popups/PopupsManager.h"
#include "screens/tutorial/TapHerePointer.h"
#include "screens/tutorial/TutorialCoins.h"
#include "screens/tutorial/TutorialController.h"
#include "screens/tutorial/TutorialPopup.h"
#include "services/PrivacyPolicyManager.h"
#include "support/RoomFixture.h"
#include "support/LobbyDriver.h"

namespace {

using namespace engine;
using Tollgrove::Enums::PopupType;

class TutorialTest : public RoomFixture {
protected:
    void SetUp() override {
        RoomFixture::SetUp();
        if (HasFatalFailure()) return;
        info = Player::Instance()->Info.get();
    }
    static PopupType Top() {
        auto* popup = PopupsManager::Instance()->GetLastPopup();
        return popup ? popup->GetPopupType() : PopupType::OutOfCoins;
    }
    static bool Showing(PopupType kind) { return PopupsManager::Instance()->GetPopup(kind) != nullptr; }

    GameInfo* info = nullptr;
};

TEST_F(TutorialTest, ANewPlayerMeetsTheFourOpeningPopupsOneAfterTheOther) {
    int finished = 0;
    Subscription done = TutorialController::TutorialSequenceFinished.Subscribe([&] { ++finished; });
    ASSERT_TRUE(FramesUntil([] { return Showing(PopupType::TutorialCoins); }));
    auto* coins = dynamic_cast<TutorialCoins*>(PopupsManager::Instance()->GetPopup(PopupType::TutorialCoins));
    EXPECT_EQ(coins->textLabel->Text(), "You have " + std::to_string(info->Coins) + " Coins.\nLet's Start!");
    EXPECT_FALSE(info->TutorialCoins);  // cleared once it showed
    const PopupType chain[] = {PopupType::TutorialCoins, PopupType::TutorialTapHere, PopupType::TutorialPlatformFront,
                               PopupType::TutorialPlatformSides};
    for (PopupType kind : chain) {
        ASSERT_TRUE(FramesUntil([kind] { return Showing(kind) && Top() == kind; })) << static_cast<int>(kind);
        EXPECT_EQ(finished, 0);
        Frames(20);
        // The message breaks where its text does, never again on its own.
        auto* popup = dynamic_cast<TutorialPopup*>(PopupsManager::Instance()->GetLastPopup());
        ASSERT_NE(popup, nullptr);
        auto* message = popup->view->transform()->Find("Content/Message")->gameObject()->GetComponent<UILabel>();
        ASSERT_NE(message, nullptr);
        const std::string& text = message->Text();
        EXPECT_EQ(message->Lines().size(), static_cast<size_t>(std::count(text.begin(), text.end(), '\n') + 1)) << text;
        PopupsManager::Instance()->GetLastPopup()->Hide();
    }
    ASSERT_TRUE(FramesUntil([&] { return finished == 1; }));
    EXPECT_FALSE(PopupsManager::Instance()->IsShowing());
}

TEST_F(TutorialTest, AStepsFlagStaysUntilItsPopupHasShownAndCombosTeachOnce) {
    ASSERT_TRUE(FramesUntil([] { return Showing(PopupType::TutorialCoins); }));
    // The first collected coin while the chain shows: its popup waits in the queue.
    Tollgrove::Logics::SequenceCoin::SequenceCoinDropped.Raise({Tollgrove::Logics::SequenceCoinEnum::NEW, PopupType::SingleCoin, 1});
    Tollgrove::Logics::SequenceCoin::CoinAttack.Raise();
    Tollgrove::Logics::SequenceCoin::CoinAttack.Raise();
    Frames(10);
    EXPECT_TRUE(info->TutorialShake1);
    EXPECT_TRUE(info->TutorialCoinAttack);
    EXPECT_EQ(Top(), PopupType::TutorialCoins);

    // The player closes the popup and the room closes before the waiting ones show: they leave
    // without showing, and the flags stay set for the next visit.
    PopupsManager::Instance()->GetLastPopup()->Hide();
    ScenesManager::Instance()->LoadLobby();
    ASSERT_TRUE(FramesUntil([] { return ScenesManager::Instance()->IsLobby() && !ScenesManager::Instance()->IsLoading(); }));
    EXPECT_TRUE(info->TutorialShake1);
    EXPECT_TRUE(info->TutorialCoinAttack);
    EXPECT_FALSE(info->TutorialCoins);  // the chain had begun
    ASSERT_TRUE(FramesUntil([] { return !PopupsManager::Instance()->IsShowing(); }));

    ASSERT_TRUE(LobbyDriver::TapFirstPortal());
    ASSERT_TRUE(FramesUntil([] { return ScenesManager::Instance()->IsGame() && !ScenesManager::Instance()->IsLoading(); }));
    Frames(30);
    EXPECT_FALSE(PopupsManager::Instance()->IsShowing());  // no opening chain the second time
    Tollgrove::Logics::SequenceCoin::CoinAttack.Raise();
    ASSERT_TRUE(FramesUntil([] { return Showing(PopupType::TutorialCoinAttack); }));
    EXPECT_FALSE(info->TutorialCoinAttack);
    PopupsManager::Instance()->GetLastPopup()->Hide();
    Frames(40);
    Tollgrove::Logics::SequenceCoin::CoinAttack.Raise();
    Frames(40);
    EXPECT_FALSE(Showing(PopupType::TutorialCoinAttack));
}

// A room whose load takes long frames, as on a window: the first frame after the scene is built
// already covers the chain's first wait while the loading overlay is still up.
class SlowRoomLoadTest : public RoomFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        PrivacyPolicyManager::AnswerForThePlayer = true;
        GameBoot::Start();
        ASSERT_TRUE(LobbyDriver::TapFirstPortal());
        EnterSlowly();
    }
    void EnterSlowly() {
        auto* scenes = ScenesManager::Instance();
        ASSERT_TRUE(FramesUntil([scenes] { return scenes->IsLoading(); }));
        for (int i = 0; i < 60 && scenes->IsLoading(); ++i) Frames(1, 1.0);
        ASSERT_TRUE(scenes->IsGame() && !scenes->IsLoading());
    }
    static int Begun() {
        int n = 0;
        for (const Json& record : AnalyticsLog::Read(AnalyticsLog::kAnalyticsFile))
            if (record.dump().find("tutorial_begin") != std::string::npos) ++n;
        return n;
    }
};

TEST_F(SlowRoomLoadTest, TheWelcomeWaitsForTheRoomAndTheChainRunsOnce) {
    GameInfo* info = Player::Instance()->Info.get();
    ASSERT_TRUE(FramesUntil([] { return PopupsManager::Instance()->GetPopup(PopupType::TutorialCoins) != nullptr; }, 120));
    Frames(10);
    ASSERT_NE(PopupsManager::Instance()->GetLastPopup(), nullptr);
    EXPECT_EQ(PopupsManager::Instance()->GetLastPopup()->GetPopupType(), PopupType::TutorialCoins);  // still up, in the room
    EXPECT_FALSE(info->TutorialCoins);
    EXPECT_EQ(LobbyDriver::CloseTutorialPopups(), 4);
    EXPECT_EQ(Begun(), 1);

    ScenesManager::Instance()->LoadLobby();
    ASSERT_TRUE(FramesUntil([] { return ScenesManager::Instance()->IsLobby() && !ScenesManager::Instance()->IsLoading(); }));
    ASSERT_TRUE(LobbyDriver::TapFirstPortal());
    EnterSlowly();
    Frames(120);
    EXPECT_FALSE(PopupsManager::Instance()->IsShowing());
    EXPECT_EQ(Begun(), 1);
}

TEST_F(TutorialTest, TheTapHintCountsDropsOnDiskAndLeavesAtFifty) {
    LobbyDriver::CloseTutorialPopups();
    auto* pointer = Engine::FindObjectOfType<TapHerePointer>();
    ASSERT_NE(pointer, nullptr);
    Seconds(pointer->delay + 0.5);
    EXPECT_TRUE(pointer->Blinking());  // ten seconds without a drop
    for (int i = 0; i < 49; ++i) TapZone::UserDroppedCoin.Raise();
    Frames(2);
    ASSERT_NE(Engine::FindObjectOfType<TapHerePointer>(), nullptr);
    std::string prefs;
    ASSERT_TRUE(Files::ReadText(DataDir() / "prefs.json", prefs));
    EXPECT_NE(prefs.find("\"DropedCoins\": 49"), std::string::npos) << prefs;
    TapZone::UserDroppedCoin.Raise();
    Frames(2);
    EXPECT_EQ(Engine::FindObjectOfType<TapHerePointer>(), nullptr);
    EXPECT_EQ(PersistenceManager::GetInt(TapHerePointer::DropedCoinsKey, 0), 50);
}

}  // namespace
