// The unlock and collection announcements: what the level watchers hand over by message, the
// room popup's caption and its splash, the feature and puzzle looks, and the prize set's bottle.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "PopupsFixture.h"
#include "framework/EnumNames.h"
#include "game_core/features/Feature.h"
#include "game_core/features/FeatureType.h"
#include "game_core/flow/Game.h"
#include "game_core/flow/GameContext.h"
#include "game_core/flow/GameSettings.h"
#include "game_core/player/Player.h"
#include "game_core/flow/Scene.h"
#include "platform/core/Log.h"
#include "platform/core/ThreadPool.h"
#include "platform/data/Json.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/render/Texture.h"
#include "platform/ui/UISprite.h"
#include "popups/greetings/FeatureUnlockedPopup.h"
#include "popups/greetings/LevelUnlockedPopup.h"
#include "popups/greetings/PrizeSetCompletePopup.h"

namespace {

class AnnouncementsTest : public PopupsFixture {
protected:
    // Spawns through the manager without showing and casts to the popup class under test. The
    // result is null if the template is missing or has another class.
    template <class P> P* Spawn(PopupType type) { return dynamic_cast<P*>(Manager().Spawn(type)); }
    // The order matters: background jobs finish first, then the shared context is cleared, and the
    // base fixture takes down the rest last. Otherwise a job could still be at work while its data
    // goes away.
    void TearDown() override {
        engine::ThreadPool::Shared().WaitIdle();
        GameContext::Clear();
        PopupsFixture::TearDown();
    }
    // Settles after the release, so the hide that the key starts is over when this returns.
    void PressBack() {
        engine::Input::FeedKey("escape", true);
        Frames(1);
        engine::Input::FeedKey("escape", false);
        Settle();
    }
};

TEST_F(AnnouncementsTest, TheUnlockedRoomArrivesByMessageAndAShippedRoomPlaysAtOnce) {
    auto room = std::make_shared<Game>();
    room->Name = "Room2";
    room->Scene = std::make_shared<Scene>("Scene2", "2");
    auto* popup = Spawn<LevelUnlockedPopup>(PopupType::LevelUnlocked);
    ASSERT_NE(popup, nullptr);
    // The method is found by its name at run time, so renaming SetData would still compile and
    // would show up only here.
    popup->gameObject()->SendMessage("SetData", room);  // as the level-unlock watcher does
    EXPECT_EQ(popup->GetMode(), LevelUnlockedPopup::Mode::Game);
    EXPECT_EQ(popup->buttonLabel->Text(), "PLAY NOW");

    engine::Log::Capture capture;  // a room without a portal is reported
    Manager().ShowOnTop(popup, true);
    Settle();
    EXPECT_TRUE(popup->loading->ActiveSelf()) << "no splash: the loading look stays";
    EXPECT_EQ(popup->Splash(), nullptr);
    bool reported = false;
    // Looks for the message with this room's name among all captured lines, so other log output
    // does not disturb the test.
    for (const auto& line : capture.Lines()) reported = reported || line.find("Portal is null game:Room2") != std::string::npos;
    EXPECT_TRUE(reported);
    popup->closeButton->onClick.Execute();
    Settle();
    EXPECT_FALSE(Manager().IsShowing());
}

TEST_F(AnnouncementsTest, FeatureAndPuzzleLooksComeWithTheirTexts) {
    auto* popup = Spawn<FeatureUnlockedPopup>(PopupType::FeatureUnlocked);
    ASSERT_NE(popup, nullptr);
    Feature walls;
    walls.Type = FeatureType::Walls;
    walls.WasUnlocked = "Walls rise at the front!";
    popup->gameObject()->SendMessage("SetFeature", walls);
    // The sprite name is the feature's type with a fixed prefix in front; the atlas test below
    // relies on the same rule.
    EXPECT_EQ(popup->FeatureSprite->SpriteName(), "feature-Walls");
    EXPECT_EQ(popup->Description->Text(), "Walls rise at the front!");
    EXPECT_TRUE(popup->FeaturePicture->ActiveSelf());
    EXPECT_FALSE(popup->PuzzlePicture->ActiveSelf());
    // Passed as a std::string and not as a bare literal, which would travel as a character
    // pointer. The same popup switches looks: one picture goes off, the other comes on, and both
    // share the description label.
    popup->gameObject()->SendMessage("ActivatePuzzle", std::string("Puzzles are open!"));
    EXPECT_FALSE(popup->FeaturePicture->ActiveSelf());
    EXPECT_TRUE(popup->PuzzlePicture->ActiveSelf());
    EXPECT_EQ(popup->Description->Text(), "Puzzles are open!");
}

// Every feature the shipped game can unlock shows a picture of its own: present in the atlas the
// popup draws from, painted (not an empty cell) and unlike every other feature's.
TEST_F(AnnouncementsTest, EveryShippedFeatureUnlocksWithAPictureOfItsOwn) {
    std::ifstream in(std::filesystem::path(COINPUSHER_CONTENT_OUT) / "Configuration" / "TagConfig.json");
    std::stringstream text;
    text << in.rdbuf();
    engine::Json tags;
    // A file that could not be opened leaves the text empty, which is not valid JSON, so the test
    // stops here.
    ASSERT_TRUE(engine::ParseJson(text.str(), tags));
    const engine::Json& shipped = tags["game_settings"]["Features"];
    ASSERT_TRUE(shipped.is_array());
    // An empty list would skip the loop and pass without looking at a single picture.
    ASSERT_FALSE(shipped.empty());
    auto* popup = Spawn<FeatureUnlockedPopup>(PopupType::FeatureUnlocked);
    ASSERT_NE(popup, nullptr);
    std::vector<std::pair<std::string, std::vector<uint8_t>>> pictures;
    for (const engine::Json& entry : shipped) {
        Feature feature;
        // An unknown type falls back to Walls, but the expected name below is built from the raw
        // text. The sprite would then be feature-Walls and the name check would fail, so the
        // fallback does not hide a bad entry.
        feature.Type = EnumText::Parse<FeatureType>(entry.value("Type", std::string())).value_or(FeatureType::Walls);
        feature.Atlas = entry.value("Atlas", std::string());
        const std::string name = "feature-" + entry.value("Type", std::string());
        SCOPED_TRACE(name);
        popup->gameObject()->SendMessage("SetFeature", feature);
        engine::UISprite* sprite = popup->FeatureSprite.Get();
        ASSERT_EQ(sprite->SpriteName(), name);
        ASSERT_NE(sprite->GetAtlas(), nullptr);
        auto cell = sprite->GetAtlasSprite();
        ASSERT_TRUE(cell.has_value()) << "not in atlas " << sprite->GetAtlas()->Name();
        const engine::Texture& texture = *sprite->GetAtlas()->GetTexture();
        std::vector<uint8_t> picture;
        int opaque = 0;
        for (int y = 0; y < static_cast<int>(cell->pixels.height); ++y)
            for (int x = 0; x < static_cast<int>(cell->pixels.width); ++x) {
                // Byte offset of a cell pixel in the whole atlas, with four bytes per pixel. For a
                // cell at x 10, y 2 in a texture 100 wide, the pixel x 1, y 0 is at (2 x 100 + 10
                // + 1) x 4 = 844.
                size_t at = ((static_cast<size_t>(cell->pixels.y) + y) * texture.Width() + static_cast<size_t>(cell->pixels.x) + x) * 4;
                picture.insert(picture.end(), texture.Pixels().begin() + at, texture.Pixels().begin() + at + 4);
                // The fourth byte is the alpha; a pixel counts as painted when it is more than
                // about half opaque.
                opaque += texture.Pixels()[at + 3] > 128;
            }
        // More than half of the cell must be painted. A 64 x 64 cell has 16384 bytes, so 4096
        // pixels, and needs over 2048 opaque ones.
        EXPECT_GT(opaque, static_cast<int>(picture.size() / 4 / 2)) << "an empty or tiny picture";
        pictures.emplace_back(name, std::move(picture));
    }
    // Two pictures differ when a good part of their pixels differ plainly in colour.
    for (size_t a = 0; a < pictures.size(); ++a)
        for (size_t b = a + 1; b < pictures.size(); ++b) {
            const auto &pa = pictures[a].second, &pb = pictures[b].second;
            // Pictures of different sizes count as different, and the byte by byte comparison
            // below needs equal lengths.
            if (pa.size() != pb.size()) continue;
            size_t differing = 0;
            for (size_t i = 0; i < pa.size(); i += 4) {
                // The bytes are widened to int before subtracting, so a negative difference is no
                // problem. Alpha is left out of the sum, which runs from 0 to 765.
                int d = std::abs(pa[i] - pb[i]) + std::abs(pa[i + 1] - pb[i + 1]) + std::abs(pa[i + 2] - pb[i + 2]);
                differing += d > 90;
            }
            // More than a tenth of the pixels must differ. For 64 x 64 that is 4096 / 10 = 409, so
            // at least 410.
            EXPECT_GT(differing, pa.size() / 4 / 10) << pictures[a].first << " looks like " << pictures[b].first;
        }
}

TEST_F(AnnouncementsTest, EveryWayOutOfACompleteSetYieldsOneBottle) {
    // The smallest settings this test needs: one room, one level and no starting bottles or money.
    auto json = engine::Json::parse(R"({"Coins": 0, "Golds": 0, "Bottles": 0, "GenerationOfflineTime": 120,
        "Rooms": [{"Level": 1}], "LevelUps": [{"Xp": 10, "Coin": 0, "Gold": 0, "Bonus": "None"}], "Features": []})");
    std::string error;
    auto settings = Tollgrove::Config::GameSettings::FromJson(json, &error);
    ASSERT_TRUE(settings) << error;
    // The settings are published before the player is created and initialized from them.
    GameContext::SetGameSettings(settings);
    auto* player = engine::GameObject::Create("Player")->AddComponent<Player>();
    player->Initialize(*settings);
    engine::Log::Capture capture;  // no prize data: reported, the popup still works
    enum class Leave { Upgrade, Close, Back };
    for (Leave leave : {Leave::Upgrade, Leave::Close, Leave::Back}) {
        SCOPED_TRACE(static_cast<int>(leave));
        // One player goes through all three rounds and keeps the bottles, so each round is
        // measured against its own start.
        int before = player->Bottles();
        auto* popup = Spawn<PrizeSetCompletePopup>(PopupType::PrizeSetComplete);
        popup->SetCategoryOfPrize("Amulet", nullptr);
        Manager().ShowOnTop(popup, true);
        Settle();
        if (leave == Leave::Upgrade) {
            popup->UpgradeButton->onClick.Execute();
            // The popup is already leaving, so this click must not add a second bottle.
            popup->UpgradeButton->onClick.Execute();  // during the hide
        } else if (leave == Leave::Close) {
            popup->closeButton->onClick.Execute();
        } else {
            PressBack();
        }
        Settle();
        // The bottle belongs to finishing the set, not to the Upgrade button: closing the popup or
        // pressing back must give it as well, and exactly once.
        EXPECT_EQ(player->Bottles(), before + 1);
        EXPECT_FALSE(Manager().IsShowing());
    }
}

}  // namespace
