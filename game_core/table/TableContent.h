#pragma once
// The room's content, kept in code: the table object templates (named by category and sort) with
// their meshes, colliders and bodies, the pools, and the room scene that every room of the game
// flow loads: table, side walls, rising walls, pusher, collector, zones, camera and light.
#include <functional>
#include <string>

namespace engine {
class GameObject;
}

class TableContent {
public:
    static constexpr int CoinLayer = 20;
    static constexpr int TapLayer = 8;    // the touch area, hit by the world camera's ray
    static constexpr int AreaLayer = 9;   // spawn areas: collide with nothing

    // Templates, pools and one room scene per room of the current game flow (idempotent).
    static void Register();
    // Builds the room into the active scene.
    static void BuildRoom();
    // What the screens put over the table (the HUD, the tutorial, the way to the wheel), set by the
    // game's start-up so that the table knows nothing of the screens. It returns the HUD, which
    // then gets the drop-slot lamps; a room built without it has no HUD.
    static void SetScreens(std::function<engine::GameObject*()> build);
};
