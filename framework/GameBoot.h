#pragma once
// Registers the game's scenes, templates and content with the engine before the first frame.

namespace GameBoot {

// Registers everything and queues the boot scene; the runner calls it once.
void Start();

}  // namespace GameBoot
