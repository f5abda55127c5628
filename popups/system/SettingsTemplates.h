#pragma once
// The templates "Settings" and "SettingsWithoutLobby". The popup's rows are laid out top down
// from a list, so a build that needs more rows (the testers' switches) adds them to the list.
#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}
class SettingsPopup;

class SettingsTemplates {
public:
    // One extra row under the standard ones: its caption and what builds its control inside it.
    struct Row {
        std::string caption;
        std::function<void(SettingsPopup& popup, engine::GameObject& row)> build;
    };
    // Rows added here appear in both templates built afterwards.
    inline static std::vector<Row> ExtraRows;

    static void Register();
};
