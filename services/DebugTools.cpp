/*
 * Registers the test popups, the cheat panel and one template whose object carries the console,
 * debug panel and cheat controller across scene loads.
 */
#include "services/DebugTools.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "services/CheatPanel.h"
#include "services/CheatPanelController.h"
#include "services/ConsoleError.h"
#include "services/DebugPanel.h"
#include "services/TestAdPopup.h"
#include "services/TestOffersPopup.h"

bool DebugTools::RegisterTemplate() {
    if constexpr (!Built) return false;
    CheatPanel::RegisterTemplate();
    TestAdPopup::RegisterTemplate();
    TestOffersPopup::RegisterTemplate();
    // The check makes repeated calls harmless: the shared template is registered only once.
    if (!engine::Templates::Exists(TemplateName))
        engine::Templates::Register(TemplateName, [](engine::GameObject& g) {
            g.AddComponent<ConsoleError>();
            g.AddComponent<DebugPanel>();
            g.AddComponent<CheatPanelController>();
            engine::DontDestroyOnLoad(&g);
        });
    return true;
}
