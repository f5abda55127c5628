// Flying score messages as the room's HUD creates them: gold bars to the gold counter, prizes
// and puzzle pieces to the prizes button, credited at their arrival and never lost on the way.
#include <set>

#include "RoomScreensFixture.h"
#include "game_core/features/ScoreMagicPotion.h"
#include "game_core/flow/TimeManager.h"
#include "game_core/table/Spawner.h"
#include "game_core/table/TableContent.h"
#include "game_core/table/prizes/GoldBar.h"
#include "game_core/table/prizes/Prize.h"
#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/RendererComponent.h"
#include "platform/render/Texture.h"
#include "platform/ui/UITexture.h"
#include "popups/AnimatorPopup.h"
#include "popups/PopupsManager.h"
#include "screens/hud/GoldLabelController.h"
#include "screens/hud/PrizesButton.h"
#include "screens/score/ScoreGoldMessage.h"
#include "screens/score/ScoreMessageWatcher.h"
#include "screens/score/ScorePrizeMessage.h"

using Tollgrove::Entity::GoldBar;
using Tollgrove::Entity::Prize;
using Tollgrove::Enums::Sort;

// The tests raise the drop events themselves, so no table physics runs, and they follow the
// messages through the static list ScoreMessageWatcher::popups. An empty list therefore means that
// the messages have finished or were cut off. The amounts checked below build on a starting
// balance of 5 gold.
class ScoreMessagesTest : public RoomScreensFixture {
protected:
    // The amount goes both into the bar and into the event's parameters, so the two agree. The
    // event's handlers run inside Raise, which is why some tests check the balance with no frame
    // in between.
    void DropGold(int amount) {
        auto* bar = Object<GoldBar>("Gold", Sort::Bar, amount);
        Tollgrove::Logics::DroppedGoldParams p(bar, amount);
        GoldBar::DroppedGold.Raise(p);
    }
    // Gives the first listed entry that is a ScoreMessage, whatever its kind, or null if there is
    // none. With two in flight it could return either one, so a test that needs a certain message
    // lets the earlier one finish first.
    ScoreMessage* Live() {
        for (auto& [id, ref] : ScoreMessageWatcher::popups)
            if (auto* m = dynamic_cast<ScoreMessage*>(ref.Get())) return m;
        return nullptr;
    }
    // Needs a live message whose view has the Container/Coin node; neither is checked here.
    engine::Vector3 CopyPosition(ScoreMessage* m) { return m->View()->transform()->Find("Container/Coin")->Position(); }
    engine::UILabel* GoldLabel() {
        return hud_->transform()->Find("GoldBars/Number")->gameObject()->GetComponent<engine::UILabel>();
    }
};

TEST_F(ScoreMessagesTest, AGoldBarFliesToItsCounterAndIsCreditedWhenItLands) {
    std::vector<engine::Vector3> landings;
    // The position is taken inside the arrival event, while the message is still listed. By the
    // end of the test it has left popups, and Live() would return null.
    auto arrival = ScoreGoldMessage::ScoreGoldMessageAnimationTrigger.Subscribe(
        [&](const ScoreGoldMessageAnimationTriggerParams&) { landings.push_back(CopyPosition(Live())); });
    DropGold(2);
    ScoreMessage* message = Live();
    ASSERT_TRUE(message);
    EXPECT_EQ(message->transform()->Parent()->gameObject()->Name(), "Center");
    // Half a second falls within the flight, so the balance must still be the starting 5.
    Seconds(0.5);
    EXPECT_EQ(player_->Gold(), 5) << "credited only when the message lands";
    // By 1.7 s after the drop the bar has landed: 5 + 2 = 7.
    Seconds(1.2);
    EXPECT_EQ(player_->Gold(), 7);
    ASSERT_EQ(landings.size(), 1u);
    // Only x and y are compared, because the depth of the flying copy has no part in whether it
    // reached the counter.
    engine::Vector3 target = GoldLabelController::CenterOfButton->Position();
    EXPECT_NEAR(landings[0].x, target.x, 1e-3f);
    EXPECT_NEAR(landings[0].y, target.y, 1e-3f);
    // The label and the pooling get another half second, since both may come after the credit
    // itself.
    Seconds(0.5);
    EXPECT_EQ(GoldLabel()->Text(), "7");
    EXPECT_TRUE(ScoreMessageWatcher::popups.empty()) << "back to the pool once hidden";
}

// A popup on screen, one shown just before, or one shown during the flight: the bars still count,
// once each.
TEST_F(ScoreMessagesTest, GoldIsCreditedOnceWhenItsMessageIsSkippedOrCutShort) {
    DropGold(1);  // cut short by a popup in flight
    Seconds(0.3);
    ShowAPopup();
    // The cut message pays its one bar within these two frames, 5 + 1 = 6, well before its normal
    // landing.
    Frames(2);
    EXPECT_EQ(player_->Gold(), 6);
    EXPECT_TRUE(ScoreMessageWatcher::popups.empty());
    DropGold(2);  // skipped: a popup is on screen
    // No frame has passed since the drop, so a skipped message's gold must be credited inside the
    // event: 6 + 2 = 8.
    EXPECT_EQ(player_->Gold(), 8);
    EXPECT_TRUE(ScoreMessageWatcher::popups.empty());
    PopupsManager::Instance()->CloseLast();
    // Longer than a whole flight, so a late second credit from either message would show up as
    // more than 8.
    Seconds(2);
    EXPECT_EQ(player_->Gold(), 8);
    EXPECT_EQ(GoldLabel()->Text(), "8");
}

// A popup shown and gone again less than 100 ms before: that object gets no message (its bars
// still count), the next one does.
TEST_F(ScoreMessagesTest, OneObjectRightAfterAPopupGetsNoMessage) {
    ShowAPopup();
    // Hiding by force and running a single frame keeps the popup's end within the 100 ms that the
    // rule looks at.
    dynamic_cast<AnimatorPopup*>(PopupsManager::Instance()->GetLastPopup())->HideForce();
    Frames(1);
    ASSERT_FALSE(PopupsManager::Instance()->IsShowing());
    DropGold(1);
    EXPECT_FALSE(Live());
    EXPECT_EQ(player_->Gold(), 6);
    // Still no time has passed since the first drop, so it is that first object which uses up the
    // block, not the clock.
    DropGold(1);
    EXPECT_TRUE(Live());
}

TEST_F(ScoreMessagesTest, AMessageFliesWhileGameTimeIsPaused) {
    int holder = 0;
    // The address of the local serves as the key of this pause; RestoreTime must get the same one.
    TimeManager::PauseTime(&holder);
    DropGold(1);
    ASSERT_TRUE(Live());
    // These seconds advance frames while game time stands still, so a flight driven by game time
    // would never land and the balance would stay at 5.
    Seconds(2);
    EXPECT_EQ(player_->Gold(), 6);
    EXPECT_TRUE(ScoreMessageWatcher::popups.empty());
    TimeManager::RestoreTime(&holder);
}

TEST_F(ScoreMessagesTest, APrizeLandsOnThePrizesButtonInTheTemplateOfItsColour) {
    std::vector<engine::Vector3> landings;
    auto arrival = ScorePrizeMessage::PrizeAnimationFinished.Subscribe(
        [&](Tollgrove::Entity::Gift*) { landings.push_back(CopyPosition(Live())); });
    auto* prize = Object<Prize>("Teddy", Sort::Blue);
    Prize::PrizeDropped.Raise(prize);
    ASSERT_TRUE(Live());
    EXPECT_EQ(Live()->gameObject()->TemplateName(), "ScorePrizePopupBlue");
    Seconds(2);
    ASSERT_EQ(landings.size(), 1u);
    engine::Vector3 target = PrizesButton::CenterOfButton->Position();
    EXPECT_NEAR(landings[0].x, target.x, 1e-3f);
    EXPECT_NEAR(landings[0].y, target.y, 1e-3f);
    // After the landing the button holds the dropped prize itself, not the copy that flew.
    auto* button = hud_->transform()->Find("PrizesButton")->gameObject()->GetComponent<PrizesButton>();
    EXPECT_EQ(button->Args().Category, "Prize");
    EXPECT_EQ(button->Args().Entity.Get(), prize);
}

TEST_F(ScoreMessagesTest, APuzzlePieceHoldsTheInputInFlightAndGivesItBackWhenCutShort) {
    PopupsManager* popups = PopupsManager::Instance();
    Prize::PrizeDropped.Raise(Object<Prize>("PuzzlePiece", Sort::None));
    ASSERT_TRUE(Live());
    EXPECT_EQ(Live()->gameObject()->TemplateName(), "ScorePuzzlePiecePopup");
    EXPECT_TRUE(popups->IsInputDisabled());
    ShowAPopup();
    // The cut has to release the input as well as the landing does; otherwise the player would be
    // left with a blocked screen behind the popup.
    Frames(2);
    EXPECT_TRUE(ScoreMessageWatcher::popups.empty());
    EXPECT_FALSE(popups->IsInputDisabled());
}

// A message shows a picture on a clear ground, not a box of one colour; the prizes' pictures are
// drawn light, so that the colour of the copy carried tints them to it.
TEST_F(ScoreMessagesTest, EachMessageIsADrawnPictureThatTheCopysColourTints) {
    TableContent::Register();  // the table's objects, whose copies the messages carry
    // A missing node, a missing component and a missing texture are reported alike and give null,
    // so callers that use the icon further must check it. The corner and colour checks only record
    // a failure and still return the icon.
    auto picture = [](engine::Transform* view, const std::string& path) -> engine::UITexture* {
        auto* t = view->Find("Container/Coin/" + path);
        auto* icon = t ? t->gameObject()->GetComponent<engine::UITexture>() : nullptr;
        if (!icon || !icon->GetMainTexture()) {
            ADD_FAILURE() << path << " is a flat colour";
            return nullptr;
        }
        const auto& px = icon->GetMainTexture()->Pixels();
        // Pixels are four bytes each with alpha last, so index 3 is the alpha of the first pixel,
        // a corner of the picture.
        EXPECT_EQ(px[3], 0) << path << " fills its corner";
        std::set<uint32_t> colours;
        // Only fully opaque pixels count, so half-clear edges can't raise the number of colours.
        // Each colour is packed into one integer for the set, and 21 different ones are enough to
        // pass.
        for (size_t i = 0; i + 3 < px.size(); i += 4)
            if (px[i + 3] == 255) colours.insert(px[i] << 16 | px[i + 1] << 8 | px[i + 2]);
        EXPECT_GT(colours.size(), 20u) << path << " is nearly one colour";
        return icon;
    };
    auto centreIsLight = [](engine::UITexture* icon) {
        const auto& t = *icon->GetMainTexture();
        // Byte offset of the middle pixel: in a 64 by 64 picture, (32 * 64 + 32) * 4 = 8320.
        const uint8_t* c = &t.Pixels()[static_cast<size_t>((t.Height() / 2 * t.Width() + t.Width() / 2) * 4)];
        return std::min({c[0], c[1], c[2]}) > 150 && c[3] == 255;
    };

    DropGold(1);
    ASSERT_TRUE(Live());
    picture(Live()->View()->transform(), "Icon");
    // Lets the gold message leave the list, so that Live() below finds the puzzle piece and not
    // this one.
    Seconds(2);

    Prize::PrizeDropped.Raise(Object<Prize>("PuzzlePiece", Sort::None));
    ScoreMessage* piece = Live();
    ASSERT_TRUE(piece);
    engine::UITexture* icon = picture(piece->View()->transform(), "Icon");
    ASSERT_TRUE(icon);
    EXPECT_TRUE(centreIsLight(icon));
    auto renderers = piece->holder->GetComponentsInChildren<engine::RendererComponent>(true);
    ASSERT_FALSE(renderers.empty()) << "the message carries a copy of the piece";
    // The expected tint is the colour of the first material on the copy's first renderer; alpha is
    // not compared.
    engine::Color own = renderers.front()->SharedMaterials().front()->GetColor(), tint = icon->GetColor();
    EXPECT_NEAR(tint.r, own.r, 1e-4f);
    EXPECT_NEAR(tint.g, own.g, 1e-4f);
    EXPECT_NEAR(tint.b, own.b, 1e-4f);
    Seconds(2);

    Prize::PrizeDropped.Raise(Object<Prize>("Teddy", Sort::Blue));
    ASSERT_TRUE(Live());
    icon = picture(Live()->View()->transform(), "Icon");
    ASSERT_TRUE(icon);
    EXPECT_TRUE(centreIsLight(icon));
    EXPECT_GT(icon->GetColor().b, icon->GetColor().r) << "the template's blue until a copy tints it";
    Seconds(2);

    // The potion's message is taken straight from the pool, with no event, as only its pictures
    // matter here.
    engine::Transform* t = Tollgrove::Spawners::Spawner::Spawn(PopupsManager::PoolName, ScoreMagicPotion::SCORE_MAGIC_POTION_ANIM);
    ASSERT_TRUE(t && t->gameObject()->GetComponent<ScoreMagicPotion>());
    picture(t->Find("View"), "Icon");
    picture(t->Find("View"), "Neck");
}
