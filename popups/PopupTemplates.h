#pragma once
// The popup manager's template and the templates of the general popups, registered by their
// kind's name for the pool "Popups" (made here when missing).
class PopupTemplates {
public:
    static constexpr const char* ManagerTemplate = "PopupsManager";

    static void Register();
    // Registers everything and makes the manager when there is none yet.
    static void CreateManager();
};
