#pragma once
// Builds the room HUD's counters in code on a 540x960 portrait layout: the coin counter with
// its "+amount" bubble (top left), the XP bar with the level number (top centre) and the
// gold-bar counter (top right). Call Build from the room scene's builder.
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class HudBuilder {
public:
    // Under `uiParent` (a UI root or a panel under one); with none, makes its own UI root and
    // camera. Returns the HUD's top object.
    static engine::GameObject* Build(engine::Transform* uiParent = nullptr);
    // Everything a room shows over its table: the HUD, the first-run tutorial with its tap hint in
    // the HUD's UI, and the way to the bonus wheel. Returns the HUD's top object.
    static engine::GameObject* BuildInRoom();
    // Registers the template "Hud" that Build fills.
    static void RegisterTemplate();
};
