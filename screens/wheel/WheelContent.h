#pragma once
// The bonus wheel built in code: its scene ("BonusWheel", with the wheel's animations), the
// out-of-spins popup in the pool "Popups", and the HUD button of a room.
class WheelContent {
public:
    static constexpr int SceneIndex = 2;

    static void Register();
    static void BuildScene();
    // The room HUD's wheel button: call once the room's HUD exists.
    static void AddToRoom();
};
