// The settings popup: the switches on the saved record, the quality slider's five steps applied
// once the popup has closed, the withdrawal question, and the variant without a lobby button.
#include <vector>

#include "PopupsFixture.h"
#include "framework/startup/QualityManager.h"
#include "game_core/flow/GameContext.h"
#include "game_core/flow/GameSettings.h"
#include "game_core/player/Player.h"
#include "platform/core/ThreadPool.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UISprite.h"
#include "popups/system/DialogPopup.h"
#include "popups/system/SettingsPopup.h"
#include "services/GDPRWithdrawConsent.h"

namespace {

// Gives the popup the two things it changes: a player with a saved record and a quality manager.
// Both exist before a popup is opened.
class SettingsPopupTest : public PopupsFixture {
protected:
    void SetUp() override {
        PopupsFixture::SetUp();
        auto json = engine::Json::parse(R"({"Coins": 0, "Golds": 0, "Bottles": 0, "GenerationOfflineTime": 120,
            "Rooms": [{"Level": 1}], "LevelUps": [{"Xp": 10, "Coin": 0, "Gold": 0, "Bonus": "None"}], "Features": []})");
        std::string error;
        auto settings = Tollgrove::Config::GameSettings::FromJson(json, &error);
        ASSERT_TRUE(settings) << error;
        GameContext::SetGameSettings(settings);
        player = engine::GameObject::Create("Player")->AddComponent<Player>();
        player->Initialize(*settings);
        quality = engine::GameObject::Create("Quality")->AddComponent<QualityManager>();
        // Makes the withdrawal question known to the popup system, so the button in the settings
        // can open it.
        GDPRWithdrawConsent::RegisterTemplate();
    }
    void TearDown() override {
        // Pool work ends before the context it may use is cleared.
        engine::ThreadPool::Shared().WaitIdle();
        GameContext::Clear();
        PopupsFixture::TearDown();
    }
    // Works for both settings variants, which share one class and differ in their type. The result
    // is null if the type shown is of another class.
    SettingsPopup* Open(PopupType type = PopupType::Settings) {
        auto* popup = dynamic_cast<SettingsPopup*>(Manager().Show(type));
        Settle();
        return popup;
    }
    Player* player = nullptr;
    QualityManager* quality = nullptr;
};

TEST_F(SettingsPopupTest, QualityStepsAreTheLevelsAndApplyOnceClosed) {
    quality->SetQualityLevel(QualityManager::QualityLevel::Good);
    auto* popup = Open();
    ASSERT_NE(popup, nullptr);
    // Good is the third of five levels, index 2, and 2 * 0.25 = 0.5.
    EXPECT_FLOAT_EQ(popup->qualitySlider->Value(), 0.5f);
    EXPECT_EQ(popup->qualityLabel->Text(), "GOOD");
    const char* names[] = {"FAST", "SIMPLE", "GOOD", "BEAUTIFUL", "FANTASTIC"};
    // The slider runs from 0 to 1 in quarters, so a value of 0.75 gives index 3, BEAUTIFUL. The
    // loop ends on index 4, and that is the level expected after the close.
    for (int step = 0; step < 5; ++step) {
        popup->qualitySlider->SetValue(step * 0.25f);
        EXPECT_EQ(popup->GetQualityIndex(), step);
        EXPECT_EQ(popup->qualityLabel->Text(), names[step]);
    }
    // The slider has passed through all five steps by now, yet the level is the one set at the
    // start: moving it changes just the label and the index.
    EXPECT_EQ(quality->GetQualityLevel(), QualityManager::QualityLevel::Good) << "not before the popup has closed";
    popup->closeButton->onClick.Execute();
    Settle();
    EXPECT_EQ(quality->GetQualityLevel(), QualityManager::QualityLevel::Fantastic);
}

TEST_F(SettingsPopupTest, SwitchesFlipTheSavedRecord) {
    auto* popup = Open();
    ::Settings& saved = player->Settings();
    struct Case {
        engine::UIButton* button;
        bool* value;
    };
    // The pointers lead into the player's live record, not a copy, so a press shows up through
    // them at once.
    for (Case c : {Case{popup->soundFxButton.Get(), &saved.Sound}, Case{popup->musicButton.Get(), &saved.Music},
                   Case{popup->vibrationButton.Get(), &saved.Vibration}, Case{popup->notifications.Get(), &saved.Notifications}}) {
        bool before = *c.value;
        c.button->onClick.Execute();
        EXPECT_EQ(*c.value, !before);
        // The second press has to restore the old value, whichever way the switch stood at first.
        c.button->onClick.Execute();
        EXPECT_EQ(*c.value, before);
    }
    // The values are back where they began, but the record still counts as changed and waiting to
    // be saved.
    EXPECT_TRUE(player->NeedsSave());
}

// Off must read as off at a glance: the grey cover hides the green track while the switch is off.
TEST_F(SettingsPopupTest, ASwitchLooksOffWhileItIsOff) {
    ::Settings& saved = player->Settings();
    // Set before the popup opens, because the first two checks look at how it draws the record on
    // opening, before any press.
    saved.Sound = true;
    saved.Music = false;
    auto* popup = Open();
    ASSERT_NE(popup, nullptr);
    // Judges by the cover alone: nearly transparent means on, and half visible or more means off.
    auto looksOn = [](engine::UIButton* button) {
        for (auto* sprite : button->gameObject()->GetComponentsInChildren<engine::UISprite>(true))
            if (sprite->gameObject()->Name() == "OffTrack") return sprite->Alpha() < 0.5f;
        return true;  // no cover: the green track shows whatever the state
    };
    EXPECT_TRUE(looksOn(popup->soundFxButton.Get()));
    EXPECT_FALSE(looksOn(popup->musicButton.Get()));
    popup->soundFxButton->onClick.Execute();
    popup->musicButton->onClick.Execute();
    // The looks are read after settling, so a cover that fades over some frames has reached its
    // end.
    Settle();
    EXPECT_FALSE(saved.Sound);
    EXPECT_FALSE(looksOn(popup->soundFxButton.Get()));
    EXPECT_TRUE(looksOn(popup->musicButton.Get()));
}

TEST_F(SettingsPopupTest, WithdrawAnsweredWithCancelKeepsTheSettingsOpen) {
    auto* popup = Open();
    popup->withdrawConsentButton->onClick.Execute();
    // The question is on top right after the press, before any frame has run.
    auto* question = dynamic_cast<DialogPopup*>(Manager().GetLastPopup());
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->GetPopupType(), PopupType::GDPRWithdrawConsent);
    Settle();
    question->closeButton->onClick.Execute();
    Settle();
    // Cancel closes the question alone, and the same settings popup must be on top again.
    EXPECT_TRUE(popup->IsShowing());
    EXPECT_EQ(Manager().GetLastPopup(), popup);
}

TEST_F(SettingsPopupTest, TheVariantWithoutLobbyHasNoLobbyButton) {
    auto* with = Open();
    EXPECT_TRUE(with->levelsMapButton);
    // The first variant leaves before the second opens, so the last check, that nothing is
    // showing, speaks for both.
    with->Hide();
    Settle();
    auto* without = Open(PopupType::SettingsWithoutLobby);
    ASSERT_NE(without, nullptr);
    EXPECT_EQ(without->GetPopupType(), PopupType::SettingsWithoutLobby);
    // The button is missing altogether in this variant, not just hidden, so code that uses it must
    // check for null first.
    EXPECT_FALSE(without->levelsMapButton);
    without->closeButton->onClick.Execute();
    Settle();
    EXPECT_FALSE(Manager().IsShowing());
}

}  // namespace
