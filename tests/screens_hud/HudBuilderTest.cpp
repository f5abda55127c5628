/*
 * Builds the whole HUD with HudBuilder and checks it from outside, by looking widgets up by their
 * path under the returned object. Balance changes go in through GameEventHandler or the score
 * messages' static triggers, and the tests read the resulting label texts and animator states.
 * Frames or seconds have to pass between the two, because the components start and animate as the
 * engine runs. The later tests look at layout and artwork: button positions for several screen
 * shapes, and the pixels of the icon textures.
 */
#include "ScreensFixture.h"
#include "game_core/economy/GameEventHandler.h"
#include "platform/engine/Input.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITexture.h"
#include "platform/render/Texture.h"
#include "screens/hud/GoldLabelController.h"
#include "screens/hud/HudBuilder.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "screens/score/ScoreGoldMessage.h"
#include "screens/score/ScoreLeftXpPopup.h"

#include <set>

namespace {
// Gives null both when the path is missing and when the object there has no label, so a test can
// assert on the pointer first.
engine::UILabel* LabelAt(engine::GameObject* hud, const char* path) {
    auto* t = hud->transform()->Find(path);
    return t ? t->gameObject()->GetComponent<engine::UILabel>() : nullptr;
}
}  // namespace

class HudBuilderTest : public ScreensFixture {};

TEST_F(HudBuilderTest, TheBuiltHudFollowsTheBalancesAndLevel) {
    CreatePlayer();
    player_->SetLevel(2);
    auto* hud = HudBuilder::Build();
    Frames(2);
    auto* coins = LabelAt(hud, "Coins/Number");
    auto* gold = LabelAt(hud, "GoldBars/Number");
    auto* level = LabelAt(hud, "Xp/Level");
    ASSERT_TRUE(coins && gold && level);
    EXPECT_EQ(coins->Text(), "100");
    EXPECT_EQ(gold->Text(), "5");
    EXPECT_EQ(level->Text(), "2");
    ASSERT_TRUE(GoldLabelController::CenterOfButton.Get());

    // The label counts up, so the check waits 1.5 seconds: 100 + 40 ends at 140, while the bubble
    // shows only the gain.
    GameEventHandler::AddCoin(SourceNewCoins::Reward, 40);
    Seconds(1.5);
    EXPECT_EQ(coins->Text(), "140");
    EXPECT_EQ(LabelAt(hud, "Coins/AmountBubble/Label")->Text(), "+40");

    GameEventHandler::RiseAddXp(25);  // level 3's threshold is 20
    Frames(1);
    EXPECT_EQ(level->Text(), "3");
}

TEST_F(HudBuilderTest, ArrivalsPlayTheCountersReactionsWithoutWarnings) {
    CreatePlayer();
    auto* hud = HudBuilder::Build();
    Frames(2);
    // Capturing starts after the HUD has been built and run for two frames, so only warnings from
    // the arrivals count.
    engine::Log::Capture log;
    auto reaction = [&](const char* path) {
        auto* anim = hud->transform()->Find(path)->gameObject()->GetComponent<engine::Animator>();
        return anim->GetCurrentAnimatorStateInfo(anim->GetLayerIndex("Reactions")).name;
    };
    ScoreGoldMessage::ScoreGoldMessageAnimationTrigger.Raise(ScoreGoldMessageAnimationTriggerParams(2));
    ScoreLeftXpPopup::ScoreXpAnimationTrigger.Raise(ScoreXpAnimationTriggerParams(4));
    Seconds(0.2);
    EXPECT_EQ(reaction("GoldBars/Number"), GoldLabelController::AddingGoldBarTrigger);
    EXPECT_EQ(reaction("Xp"), "AddXP");
    EXPECT_EQ(player_->Xp(), 4);
    // The front line is read only when the expectation fails, which means the list has an entry by
    // then.
    EXPECT_TRUE(log.Lines(engine::Log::Level::Warning).empty()) << log.Lines(engine::Log::Level::Warning).front();
}

// The side buttons stand where the screen's shape puts them when the HUD is built.
TEST_F(HudBuilderTest, TheSideButtonsMoveOutOnWiderScreens) {
    CreatePlayer();
    struct Case {
        int w, h;
        float menuX;
    };
    // Shapes up to 3:4 keep the offset of 220; a square screen gives 300, 1600x900 gives 400, and
    // doubling that width doubles the offset to 800.
    for (Case c : {Case{540, 960, -220}, Case{720, 960, -220}, Case{960, 960, -300}, Case{1600, 900, -400}, Case{3200, 900, -800}}) {
        engine::Screen::SetSize(c.w, c.h);
        auto* hud = HudBuilder::Build();
        EXPECT_EQ(hud->transform()->Find("MenuButton")->LocalPosition().x, c.menuX) << c.w << "x" << c.h;
        EXPECT_EQ(hud->transform()->Find("BoostsButton")->LocalPosition().x, -c.menuX);
        // The root goes, not just the HUD, and a frame runs before the next size is built.
        engine::Destroy(hud->transform()->Root()->gameObject());
        Frames(1);
    }
    // The screen size is shared by the whole process, so it is put back for the tests that follow.
    engine::Screen::SetSize(540, 960);
}

// Each icon of the HUD is a picture on a clear ground, not a square of one colour.
TEST_F(HudBuilderTest, EveryIconIsADrawnPicture) {
    CreatePlayer();
    auto* hud = HudBuilder::Build();
    for (const char* path : {"Coins/Icon", "GoldBars/Icon", "Xp/LevelBack", "MenuButton/Icon", "PrizesButton/Icon", "BoostsButton/Icon",
                             "MenuButton/Badge"}) {
        auto* t = hud->transform()->Find(path);
        auto* widget = t ? t->gameObject()->GetComponent<engine::UITexture>() : nullptr;
        ASSERT_TRUE(widget) << path;
        const auto& texture = widget->GetMainTexture();
        ASSERT_TRUE(texture) << path << " is a flat colour";
        const auto& px = texture->Pixels();
        // Pixels are four bytes each with alpha last, so index 3 is the alpha of a corner pixel.
        EXPECT_EQ(px[3], 0) << path << " fills its corner";
        std::set<uint32_t> colours;
        // Only opaque pixels count, which keeps soft edges from adding colours; red, green and
        // blue are packed into one key, so 255, 128, 0 becomes 0xFF8000.
        for (size_t i = 0; i + 3 < px.size(); i += 4)
            if (px[i + 3] == 255) colours.insert(px[i] << 16 | px[i + 1] << 8 | px[i + 2]);
        EXPECT_GT(colours.size(), 20u) << path << " is nearly one colour";
    }
}
