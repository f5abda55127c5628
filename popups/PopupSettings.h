#pragma once
// How a popup lives beside others, set in its template.
struct PopupSettings {
    // The popup may be hidden when the fade panel is clicked.
    bool canBeHidedByFadePanel = true;
    // While open after its show animation, the registered scene cameras are switched off.
    bool fullScreen = false;
};
