#pragma once
// The tutorial built in code: its seven popups in the pool "Popups", and the controller and the
// "tap here" hint every room carries.
class TutorialContent {
public:
    static void Register();
    // The room's tutorial: call once the room's HUD exists (the hint sits in its UI).
    static void AddToRoom();
};
