/*
 * Builds the prize rows section by section in a routine and takes them down again. UpdateView
 * starts Build, which awaits LoadSection for the standard prizes and then for each game;
 * CreateSection makes the rows, after which the row cache is renewed so that the counts refresh.
 * DestroyItems removes the rows, stops the build and disposes the loader. It is due before another
 * UpdateView, because only one build handle is held.
 */
#include "screens/collections/TabPrizes.h"

#include "framework/log/Logger.h"
#include "framework/log/LoggerGroups.h"
#include "framework/content/Bundles/Loader.h"
#include "framework/content/DownloadManager.h"
#include "game_core/flow/Game.h"
#include "game_core/flow/GameContext.h"
#include "game_core/flow/GameFlow.h"
#include "game_core/flow/GameSettings.h"
#include "game_core/catalog/PrizesData.h"
#include "framework/EnumNames.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGrid.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollBar.h"
#include "platform/ui/UIToggle.h"
#include "platform/ui/UITools.h"
#include "popups/widgets/PresenterLabel.h"
#include "screens/collections/ItemOfPrize.h"
#include "screens/collections/PrizeIcon.h"
#include "screens/collections/PrizeRows.h"

using namespace engine;
using Tollgrove::Enums::Sort;

// Defined here because the unique_ptr member needs the complete Bundles::Loader, which the header
// only declares.
TabPrizes::TabPrizes() = default;
TabPrizes::~TabPrizes() = default;

void TabPrizes::Start() {
    if (auto* button = UpgradeButton.Get())
        button->onClick.Set([this] {
            if (auto* upgrades = TabUpgradeButton.Get()) upgrades->Set(true, true);
        });
}

void TabPrizes::OnDestroy() { DestroyItems(); }

void TabPrizes::UpdateView() {
    if (!initialized) {
        if (auto* grid = Grid.Get()) rows = grid->GetComponent<PrizeRows>();
        initialized = true;
    }
    hasItems = true;
    Behaviour* host = ContextBehaviour ? ContextBehaviour : this;
    // Remembered because the routine has to be stopped on the behaviour that started it, and
    // ContextBehaviour could change in between.
    buildHost_ = host;
    build_ = host->StartRoutine(Build());
}

void TabPrizes::DestroyItems() {
    if (!hasItems) return;
    hasItems = false;
    if (auto* grid = Grid.Get()) {
        Transform* parent = grid->transform();
        // Runs backwards because detaching a child shortens the list: going forwards, removing
        // child 0 would move child 1 to index 0 and it would be skipped.
        for (int i = parent->ChildCount() - 1; i >= 0; --i) {
            Transform* child = parent->GetChild(i);
            // The loading sign belongs to the page rather than to the build, so it is kept.
            if (Loading && child == Loading->transform()) continue;
            child->SetParent(nullptr);
            Destroy(child->gameObject());
        }
    }
    // A build cut off halfway must not go on adding rows or using the loader disposed below.
    if (build_) {
        if (auto* host = buildHost_.Get()) host->StopRoutine(build_);
        build_ = {};
    }
    if (loader) {
        loader->Dispose();
        loader.reset();
    }
}

Routine TabPrizes::Build() {
    std::shared_ptr<PrizesData> standard;
    if (const auto& settings = GameContext::GameSettings()) standard = settings->StandardPrizes;
    // The empty title gives the standard set no heading row.
    co_await LoadSection("", standard);
    co_await NextFrame();
    if (auto* bar = ScrollBar.Get()) bar->SetValue(0);
    if (const auto& flow = GameContext::GameFlow())
        for (const auto& game : flow->Games())
            if (game) co_await LoadSection(game->Name, game->Prizes);
    if (auto* loading = Loading.Get()) loading->SetActive(false);
    if (auto* grid = Grid.Get()) grid->Reposition();
}

// Takes its arguments by value so that they live in the routine across its waits.
Routine TabPrizes::LoadSection(std::string title, std::shared_ptr<PrizesData> data) {
    GameObject* spriteTemplate = nullptr;
    co_await PrizeIcon::LoadTemplate(title, data, loader, spriteTemplate);
    // LoadTemplate has already reported the missing data.
    if (!data) co_return;
    if (spriteTemplate) CreateSection(title, spriteTemplate, *data);
    auto* grid = Grid.Get();
    if (grid) grid->Reposition();
    if (auto* list = rows.Get()) {
        // The new rows are in no cache yet, and their labels were given their prize only after the
        // row was made, so both steps follow every section.
        list->CacheRowsFromChildren();
        list->Refresh();
    }
}

void TabPrizes::CreateSection(const std::string& title, const GameObject* spriteTemplate, const PrizesData& data) {
    auto* grid = Grid.Get();
    if (!grid) return;
    GameObject* parent = grid->gameObject();
    if (!title.empty())
        if (GameObject* row = UITools::AddChild(parent, titleTemplate))
            if (auto* label = row->GetComponentInChildren<UILabel>(true)) label->SetText(title);
    const Sort colours[] = {Sort::Blue, Sort::Green, Sort::Red, Sort::Purple};
    for (const std::string& name : data.Names()) {
        GameObject* row = UITools::AddChild(parent, itemTemplate);
        auto* item = row ? row->GetComponent<ItemOfPrize>() : nullptr;
        if (!item) continue;
        for (Sort colour : colours) {
            Transform* holder = item->ColorToTransform[colour].Get();
            if (!holder) continue;
            GameObject* sprite = UITools::AddChild(holder->gameObject(), spriteTemplate);
            if (auto* icon = sprite ? sprite->GetComponent<PrizeIcon>() : nullptr)
                icon->SetSpriteName(name + "-" + std::string(EnumText::Of(colour)));
            if (auto* label = holder->gameObject()->GetComponentInChildren<PresenterLabel>(true))
                label->Present = Tollgrove::Store::Present(name, colour);
        }
    }
}
