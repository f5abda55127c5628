#pragma once
// A headless world with a small game flow (rooms unlocking at levels 1, 5 and 10, two lobbies),
// its scenes registered with the engine, and the managers a scene switch talks to.
#include <memory>
#include <string>
#include <vector>

#include "support/EngineFixture.h"

class DownloadManager;
class Game;
class GameFlow;
class LoadingScreen;
class Player;
class ScenesManager;

class StartupFixture : public EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Rooms "Room1".."Room3" on scenes "Scene1".."Scene3", lobbies on "Lobby1" and "Lobby2",
    // the mini-game scene "BonusWheel"; each scene builds one object named after it.
    std::shared_ptr<GameFlow> InstallFlow();
    // A player with a fresh record at that level.
    Player* MakePlayer(int level);
    // The download manager, the loading screen and the scenes manager.
    void MakeSceneManagers();
    // Steps frames until `done` or the limit; true when done.
    bool FramesUntil(const std::function<bool()>& done, int limit = 600);
    static std::string ActiveScene();
    // The game's own start-up with the consent answered, into the first room by its lobby portal.
    bool BootIntoRoom();

    std::shared_ptr<GameFlow> flow_;
    ScenesManager* scenes_ = nullptr;
    LoadingScreen* loading_ = nullptr;
    DownloadManager* downloads_ = nullptr;
};
