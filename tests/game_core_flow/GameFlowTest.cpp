/*
 * Checks how a GameFlow is built from XML and then overlaid by the rooms, levels and lobby of the
 * configuration tag. FlowOf parses the XML and converts it, and SetGames replaces the rooms and
 * adds the lobby. Scenes live in a registry of their own under ID and name, where the first to
 * take a key keeps it, so the list of rooms and the registry can differ after SetGames.
 */
#include <gtest/gtest.h>

#include "framework/persistence/JsonRecord.h"
#include "game_core/flow/GameContext.h"
#include "game_core/flow/GameFlowData.h"

namespace {

// A parse failure is recorded with its reason and gives a null flow.
std::shared_ptr<GameFlow> FlowOf(const char* xml) {
    std::string error;
    auto data = GameFlowData::FromXml(xml, &error);
    EXPECT_TRUE(data.has_value()) << error;
    return data ? data->ToGlobalGameFlow() : nullptr;
}

// Names count from zero, so Room2 is the third room. The Scene constructor takes the name first
// and the ID second.
std::vector<std::shared_ptr<Game>> Rooms(int n) {
    std::vector<std::shared_ptr<Game>> rooms;
    for (int i = 0; i < n; ++i) {
        auto g = std::make_shared<Game>();
        g->Name = "Room" + std::to_string(i);
        g->Scene = std::make_shared<Scene>("RoomScene" + std::to_string(i), "");
        rooms.push_back(g);
    }
    return rooms;
}

std::vector<Tollgrove::Config::Room> Levels(std::initializer_list<int> levels) {
    std::vector<Tollgrove::Config::Room> rooms;
    for (int l : levels) rooms.push_back({l});
    return rooms;
}

// Two scenes claim the ID Boot on purpose, and one room has no scene, which is allowed for a room.
const char* kXml = R"(<root assetBundles="a,b">
    <Scene ID="Boot" name="BootScene"/>
    <Scene ID="Boot" name="Other"/>
    <Game name="Xml room"><Scene ID="R" name="XmlRoomScene"/></Game>
    <Game name="No scene"/>
    <Lobby name="Lobby"><Scene ID="Lobby" name="LobbyScene"/></Lobby>
</root>)";

}  // namespace

TEST(GameFlowTest, XmlScenesRegisterUnderIdThenNameAndTheFirstKeepsAKey) {
    auto data = GameFlowData::FromXml(kXml);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->AssetBundles, "a,b");
    ASSERT_EQ(data->Games.size(), 2u);
    EXPECT_FALSE(data->Games[1].Scene.has_value());
    auto flow = data->ToGlobalGameFlow();
    // Both system scenes are kept although they share an ID. The second lost the key Boot to the
    // first, but can still be found under its own name.
    EXPECT_EQ(flow->SystemScenes().size(), 2u);
    EXPECT_EQ(flow->GetScene("Boot")->Name, "BootScene");
    EXPECT_EQ(flow->GetScene("Other")->Name, "Other");
    EXPECT_EQ(flow->GetScene("XmlRoomScene")->Id, "R");
    EXPECT_EQ(flow->TryGetGameByScene("XmlRoomScene")->Name, "Xml room");
    // Scene names are matched with their case, and an unknown scene gives null here, while
    // GetScene throws.
    EXPECT_EQ(flow->TryGetGameByScene("xmlroomscene"), nullptr);
    // Caught by hand because the message matters as well as the type. FAIL is reached only if
    // nothing was thrown.
    try {
        flow->GetScene("Nowhere");
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Scene with id Nowhere was not found");
    }
}

TEST(GameFlowTest, BrokenXmlIsRefused) {
    // In order: no document, an unclosed root, a root of another name, and a lobby without a
    // scene. Unlike a room, a lobby must have one.
    for (const char* xml : {"", "<root>", "<other/>", R"(<root><Lobby name="L"/></root>)"}) {
        std::string error;
        EXPECT_FALSE(GameFlowData::FromXml(xml, &error)) << xml;
        EXPECT_FALSE(error.empty());
    }
}

TEST(GameFlowTest, RoomsTakeTheirConfigurationByPositionAndTheLastOneBeyond) {
    auto flow = FlowOf(kXml);
    // Five rooms share three entries, so their levels become 1, 1, 5, 5 and 5. Two rooms are open
    // at level 1, and the three with level 5 start at Room2.
    flow->SetGames(Rooms(5), Levels({1, 1, 5}), nullptr);
    ASSERT_EQ(flow->Games().size(), 5u);
    EXPECT_EQ(flow->Games()[3]->Level(), 5);
    EXPECT_EQ(flow->Games()[4]->Level(), 5);
    EXPECT_EQ(flow->GetUnlockedGamesAmount(1), 2);
    EXPECT_EQ(flow->GetUnlockedGamesAmount(0), 0);
    auto at5 = flow->GetGamesWithLevel(5);
    ASSERT_EQ(at5.size(), 3u);
    EXPECT_EQ(at5[0]->Name, "Room2");
    // The XML's rooms left the list, their scenes stay registered; the tag's rooms are not registered.
    EXPECT_EQ(flow->TryGetGameByScene("XmlRoomScene"), nullptr);
    EXPECT_EQ(flow->GetScene("XmlRoomScene")->Id, "R");
    EXPECT_THROW(flow->GetScene("RoomScene0"), std::logic_error);
}

TEST(GameFlowTest, EachAppliedConfigurationAppendsItsLobby) {
    auto flow = FlowOf(kXml);
    for (int i = 0; i < 2; ++i) {
        auto lobby = std::make_shared<Lobby>();
        lobby->Name = "Tag lobby";
        // Each lobby scene reuses the XML scene's name but brings a new ID, so it loses the name
        // key and can be reached only by its ID.
        lobby->Scene = std::make_shared<Scene>("LobbyScene", "Tag" + std::to_string(i));
        flow->SetGames(Rooms(1), Levels({1}), lobby);
    }
    // One lobby from the XML and one from each of the two calls: rooms are replaced by SetGames,
    // lobbies pile up.
    ASSERT_EQ(flow->Lobbies().size(), 3u);
    EXPECT_EQ(flow->Lobbies()[0]->Name, "Lobby");
    EXPECT_EQ(flow->Lobbies()[2]->Scene->Id, "Tag1");
    EXPECT_EQ(flow->GetScene("LobbyScene")->Id, "Lobby");  // the first registration wins
    EXPECT_EQ(flow->GetScene("Tag1")->Id, "Tag1");
}

TEST(GameFlowTest, RoomsReadFromTheTagListTheirBundlesOnce) {
    auto rooms = JsonRecords::FromJson<std::vector<std::shared_ptr<Game>>>(engine::Json::parse(R"([{
        "Name": "Halloween",
        "Scene": {"AssetBundleUrl": "http://h/scene.data", "Crc": 12, "Name": "HalloweenScene", "Id": "H"},
        "Portal": {"AssetBundleUrl": "http://h/portal.data", "Name": "Portal"},
        "Prizes": {"Icons": {"AssetBundleUrl": "http://h/prizes.data"},
                   "Items": [{"AssetBundleUrl": "http://h/prizes.data", "Name": "Pumpkin"},
                             {"AssetBundleUrl": "http://h/prizes.data", "Name": "Bat"}]},
        "RoomConfig": {"Level": 99}
    }, {"Name": "Bare"}])"));
    ASSERT_EQ(rooms.size(), 2u);
    EXPECT_EQ(rooms[0]->Scene->Crc, 12u);
    // Only the scene's bundle is required. Prizes and portal are additional, with the prizes
    // first, and the prize URL appears once although the icons and both items name it.
    EXPECT_EQ(rooms[0]->GetRequiredAssetBundles(), (std::vector<std::string>{"http://h/scene.data"}));
    EXPECT_EQ(rooms[0]->GetAdditionalAssetBundles(),
              (std::vector<std::string>{"http://h/prizes.data", "http://h/portal.data"}));
    EXPECT_EQ(rooms[0]->Prizes->Names(), (std::vector<std::string>{"Pumpkin", "Bat"}));
    // A room with neither scene, prizes nor portal has empty lists, so callers need no null checks
    // before asking.
    EXPECT_TRUE(rooms[1]->GetRequiredAssetBundles().empty());
    EXPECT_TRUE(rooms[1]->GetAdditionalAssetBundles().empty());
    auto flow = FlowOf(kXml);
    flow->SetGames(rooms, Levels({2}), nullptr);
    EXPECT_EQ(rooms[0]->Level(), 2);  // the tag's RoomConfig is replaced
}
