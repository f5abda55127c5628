#pragma once
// The room screens' templates for the pool "Popups": the flying score messages, the popups
// beside the table and the boosts popup.
class ScreenTemplates {
public:
    // Registers them once; later calls do nothing.
    static void Register();
};
