/*
 * Fills the grid found in Awake with one button per prize name and colour. Start runs Build as a
 * routine: first the standard prizes from the settings, then, inside a room, the prizes of its
 * game. Each section waits for its icon template, adds its items and has the grid laid out again.
 * Both sections load through the same loader, which OnDestroy disposes.
 */
#include "services/debug/ListPrizesDebug.h"

#include "framework/startup/ScenesManager.h"
#include "framework/content/Bundles/Loader.h"
#include "framework/EnumNames.h"
#include "game_core/flow/Game.h"
#include "game_core/flow/GameContext.h"
#include "game_core/flow/GameSettings.h"
#include "game_core/catalog/PrizesData.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UIGrid.h"
#include "platform/ui/UITools.h"
#include "screens/collections/PrizeIcon.h"
#include "services/debug/DebugButton.h"

using namespace engine;
using Tollgrove::Enums::Sort;

ListPrizesDebug::ListPrizesDebug() = default;
ListPrizesDebug::~ListPrizesDebug() = default;

void ListPrizesDebug::Awake() { uiGrid = gameObject()->GetComponent<UIGrid>(); }

void ListPrizesDebug::Start() { StartRoutine(Build()); }

void ListPrizesDebug::OnDestroy() {
    if (loader) loader->Dispose();
}

Routine ListPrizesDebug::Build() {
    std::shared_ptr<PrizesData> standard;
    if (const auto& settings = GameContext::GameSettings()) standard = settings->StandardPrizes;
    co_await LoadBundleAndCreateSection("", standard);
    co_await NextFrame();
    // Outside a room there is no current room: the standard prizes are all.
    std::shared_ptr<Game> game;
    ScenesManager* scenes = ScenesManager::Instance();
    if (scenes && scenes->IsGame()) {
        try {
            // If the current game can't be had, the exception is swallowed, game stays null and
            // the list ends with the standard prizes.
            game = scenes->GetCurrentGame();
        } catch (const std::exception&) {
        }
    }
    if (game) co_await LoadBundleAndCreateSection(game->Name, game->Prizes);
    if (auto* grid = uiGrid.Get()) grid->Reposition();
}

Routine ListPrizesDebug::LoadBundleAndCreateSection(std::string title, std::shared_ptr<PrizesData> prizesData) {
    GameObject* spriteTemplate = nullptr;
    co_await PrizeIcon::LoadTemplate(title, prizesData, loader, spriteTemplate);
    // prizesData is null when there are no settings; it is read only after a template came back.
    // Without a template the section adds nothing.
    if (spriteTemplate) CreatePrizesFromOneAtlas(spriteTemplate, prizesData->Names());
    if (auto* grid = uiGrid.Get()) grid->Reposition();
}

// Adds four items per name, the colours of one name side by side: 3 names give 12 items.
void ListPrizesDebug::CreatePrizesFromOneAtlas(const GameObject* spriteTemplate, const std::vector<std::string>& names) {
    auto* grid = uiGrid.Get();
    if (!grid || !itemTemplate) return;
    const Sort colours[] = {Sort::Blue, Sort::Green, Sort::Red, Sort::Purple};
    for (const std::string& name : names)
        for (Sort colour : colours) {
            GameObject* item = UITools::AddChild(grid->gameObject(), itemTemplate);
            if (!item) continue;
            GameObject* sprite = UITools::AddChild(item, spriteTemplate);
            // The sprite name is the prize name, a hyphen and the colour's text, so the atlas must
            // name its sprites that way.
            if (auto* icon = sprite ? sprite->GetComponent<PrizeIcon>() : nullptr)
                icon->SetSpriteName(name + "-" + std::string(EnumText::Of(colour)));
            if (auto* button = item->GetComponent<PrizeDebug>()) {
                button->Category = name;
                button->Sort = colour;
            }
        }
}
