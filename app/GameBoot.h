#pragma once
// Registers the game's scenes, templates and content with the engine before the first frame.

namespace engine {
class GameObject;
}

namespace GameBoot {

// Registers everything and queues the boot scene; the runner calls it once.
void Start();

// What a room shows over its table: the HUD with the tutorial and the way to the wheel, and in
// developer builds the testers' buttons. Returns the HUD.
engine::GameObject* BuildRoomScreens();

}  // namespace GameBoot
