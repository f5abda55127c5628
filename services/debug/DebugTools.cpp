/*
 * Builds the testers' tools in code as named templates. RegisterTemplates sets them up and returns
 * the names of the persistent ones; AddToScene makes sure they are registered, places the scene's
 * set under a UI parent and, for a room, adds the drop buttons and the coordinate readouts.
 * Builders wire the components to each other by filling the controller's references. Both entry
 * points return at once in builds without the tools.
 */
#include "services/debug/DebugTools.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/UIBoxCollider.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDragScrollView.h"
#include "platform/ui/UIGrid.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIScrollView.h"
#include "popups/PopupLayout.h"
#include "popups/layout/ScreenToViewport.h"
#include "popups/layout/ScreenToWorldpoint.h"
#include "popups/layout/WorldToViewport.h"
#include "screens/collections/CollectionsLayout.h"
#include "services/debug/CheatPanel.h"
#include "services/debug/CheatPanelController.h"
#include "services/debug/ConsoleError.h"
#include "services/debug/DebugButton.h"
#include "services/debug/DebugButtons.h"
#include "services/debug/DebugManager.h"
#include "services/debug/DebugPanel.h"
#include "services/debug/ListPrizesDebug.h"
#include "services/debug/SlibBridge.h"
#include "services/debug/TestAdPopup.h"
#include "services/debug/TestOffersPopup.h"
#include "services/debug/ViewCoins.h"
#include "services/debug/ViewPrizes.h"

using namespace engine;
using L = CollectionsLayout;
using Tollgrove::Enums::Sort;

namespace {

const Color kTool{0.35f, 0.75f, 0.95f, 1};
constexpr int kIcon = 64;

template <class T>
void RegisterManager(const char* name) {
    // RegisterTemplates runs again for each scene that gets the tools, so a name already taken is
    // skipped.
    if (!Templates::Exists(name)) Templates::Register(name, [](GameObject& g) { g.AddComponent<T>(); });
}

void BuildPrizeItem(GameObject& root) {
    // The icon of the prize bundle goes under it.
    root.AddComponent<UIBoxCollider>()->size = {kIcon, kIcon, 0};
    // Lets a drag that starts on an item scroll the list around it.
    root.AddComponent<UIDragScrollView>();
    root.AddComponent<PrizeDebug>();
}

// The prize list: hidden until its button shows it; built when it first shows.
ViewPrizes* PrizeList(GameObject* parent) {
    GameObject* view = L::Child(parent, "DebugPrizes");
    // Depth 40 puts the list above the debug buttons' panels at 30; its scrolling content at 41
    // lies above the list's own box.
    view->AddComponent<UIPanel>()->SetDepth(40);
    auto* toggle = view->AddComponent<ViewPrizes>();
    const Vector2 size{500, 640};
    GameObject* box = PopupLayout::Box(*view, size);
    // Reaches only the objects already under the view, so it has to follow the creation of the
    // box.
    PopupLayout::SetLayerRecursively(*view, parent->Layer());
    L::Text(box, "Header", "PRIZES", 0, 285, 400, 50, 34, {0.78f, 0.33f, 0.05f, 1}, 8);
    GameObject* clip = L::Child(box, "Scroll View", 0, -10);
    auto* panel = clip->AddComponent<UIPanel>();
    panel->SetDepth(41);
    panel->clipping = UIPanel::Clipping::SoftClip;
    panel->SetBaseClipRegion({0, 0, 470, 500});
    clip->AddComponent<UIScrollView>()->movement = UIScrollView::Movement::Vertical;
    // Cells are 76 wide, so the columns sit at -114, -38, 38 and 114, centred on the clip area.
    // The first row's icons reach up to 215 + 32 = 247, just inside the clip's upper edge at 250.
    GameObject* gridObject = L::Child(clip, "Grid", -1.5f * (kIcon + 12), 215);
    auto* grid = gridObject->AddComponent<UIGrid>();
    grid->maxPerLine = 4;  // a prize a row, in its four colours
    grid->cellWidth = grid->cellHeight = kIcon + 12;
    auto* list = gridObject->AddComponent<ListPrizesDebug>();
    // The item template must be known by the time this runs; RegisterTemplates registers it ahead
    // of the scene template for that reason.
    list->itemTemplate = Templates::Prototype(DebugTools::PrizeItemTemplateName);
    UIButton* close = L::Button(box, "Close", "CLOSE", 0, -290, 200, 50, Color::white());
    // Closing calls the same Show that the prize button calls, so it relies on Show flipping the
    // state.
    close->onClick.Set([toggle] { toggle->Show(); });
    view->SetActive(false);
    return toggle;
}

// The row of drop buttons of a room: a click drops into the collector, a long press onto the table.
template <class Kind>
void DropButton(GameObject* row, const char* caption, const char* category, Sort sort, float x, float y) {
    UIButton* button = L::Button(row, caption, caption, x, y, 120, 50, kTool);
    // The kind decides only what a long press does; the click is inherited unchanged from
    // DebugButton.
    auto* drop = button->gameObject()->AddComponent<Kind>();
    drop->Category = category;
    drop->Sort = sort;
}

ViewCoins* DropButtons(GameObject* parent) {
    GameObject* row = L::Child(parent, "DebugButtons", 0, -300);
    row->AddComponent<UIPanel>()->SetDepth(30);
    row->AddComponent<DebugButtons>();
    // Columns are 130 apart for buttons 120 wide and rows 60 apart for a height of 50, which
    // leaves gaps of 10 both ways.
    DropButton<DebugButton>(row, "SILVER", "Coin", Sort::Silver, -195, 30);
    DropButton<DebugButton>(row, "XP", "Coin", Sort::XP, -65, 30);
    DropButton<DebugButton>(row, "WALLS", "Coin", Sort::Walls, 65, 30);
    DropButton<DebugButton>(row, "MEGA", "Coin", Sort::MegaCoin, 195, 30);
    DropButton<DebugButton>(row, "SHOWER", "Coin", Sort::Shower, -195, -30);
    DropButton<DebugButton>(row, "GIFT", "Coin", Sort::Gift, -65, -30);
    DropButton<GoldBarDebug>(row, "GOLD BAR", "Gold", Sort::Bar, 65, -30);
    DropButton<SecretBoxDebug>(row, "SECRET", "SecretBox", Sort::None, 195, -30);
    return row->AddComponent<ViewCoins>();
}

void BuildSceneTools(GameObject& root) {
    auto* controller = root.AddComponent<CheatPanelController>();
    GameObject* buttons = L::Child(&root, "Buttons", 190, 330);  // under the gold-bar counter
    buttons->AddComponent<UIPanel>()->SetDepth(30);
    // The controller attaches its click handlers once, in Awake, so both button references must be
    // filled before that runs.
    controller->cheatPanelButton = L::Button(buttons, "CheatPanelButton", "CHEATS", 0, 0, 120, 50, kTool);
    controller->prizesButton = L::Button(buttons, "PrizesButton", "PRIZES", 0, -60, 120, 50, kTool);
    GameObject* counter = L::Child(&root, "FpsCounter");
    // Stays off until the cheat panel reports its switch as on; the controller then activates this
    // very object.
    counter->SetActive(false);
    controller->fpsCounter = counter;
    controller->debugPrizesView = PrizeList(&root);
}

}  // namespace

std::vector<std::string> DebugTools::RegisterTemplates() {
    // This is not a template, so the code below must still compile in builds that leave the tools
    // out.
    if constexpr (!Built) return {};
    CheatPanel::RegisterTemplate();
    TestAdPopup::RegisterTemplate();
    TestOffersPopup::RegisterTemplate();
    if (!Templates::Exists(PrizeItemTemplateName)) Templates::Register(PrizeItemTemplateName, BuildPrizeItem);
    if (!Templates::Exists(SceneTemplateName)) Templates::Register(SceneTemplateName, BuildSceneTools);
    if (!Templates::Exists(TemplateName))
        Templates::Register(TemplateName, [](GameObject& g) {
            // Console and message panel share one object that survives scene loads, so their texts
            // carry over from lobby to room.
            g.AddComponent<ConsoleError>();
            g.AddComponent<DebugPanel>();
            DontDestroyOnLoad(&g);
        });
    if (!Templates::Exists(DebugManager::TemplateName))
        Templates::Register(DebugManager::TemplateName, [](GameObject& g) {
            g.AddComponent<DebugManager>()->templates = {TemplateName, SceneTemplateName, PrizeItemTemplateName};
        });
    RegisterManager<SlibBridge>(SlibBridge::TemplateName);
    // The scene and prize item templates are not returned: AddToScene and the prize list fetch
    // those by name themselves.
    return {TemplateName, DebugManager::TemplateName, SlibBridge::TemplateName};
}

void DebugTools::AddToScene(Transform* uiParent, bool room) {
    if constexpr (!Built) return;
    if (!uiParent) return;
    RegisterTemplates();
    GameObject* tools = Templates::Instantiate(SceneTemplateName, uiParent);
    if (!tools) return;
    // The set takes the layer of the UI it hangs under, so the camera that draws that UI can draw
    // it too.
    PopupLayout::SetLayerRecursively(*tools, uiParent->gameObject()->Layer());
    if (!room) return;
    auto* controller = tools->GetComponent<CheatPanelController>();
    if (!controller) return;
    // Filling this after instantiation is early enough, because the controller does not read it in
    // Awake but tests it each time it updates or draws.
    controller->debugCoinsView = DropButtons(tools);
    // With the frame counter: where the drop band lies, read three ways, for laying out the tap zone.
    if (GameObject* counter = controller->fpsCounter.Get()) {
        // As a child of the counter, the marker is active only while the counter is.
        GameObject* marker = GameObject::Create("DropBandCoordinates", counter->transform());
        marker->transform()->SetPosition({0, 2, -1.725f});
        marker->AddComponent<ScreenToViewport>()->cameraCached = Camera::Main();
        marker->AddComponent<ScreenToWorldpoint>()->cameraCached = Camera::Main();
        marker->AddComponent<WorldToViewport>();
    }
}
