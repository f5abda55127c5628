/*
 * Fills the collections popup and keeps its header toggles in step with the chosen tab. Open
 * spawns the popup, shows or queues it and then calls SelectTab, which stores the tab in
 * currentTab. While the popup is not showing that is all it does; Show later refreshes the tab
 * views and applies the stored tab. Prize items are dropped when the hide event arrives.
 */
#include "screens/collections/TreasurePrizesPopup.h"

#include <stdexcept>

#include "platform/ui/UIToggle.h"
#include "popups/PopupsManager.h"
#include "screens/collections/TabPrizes.h"
#include "screens/collections/TabTreasure.h"
#include "screens/collections/TabUpgrades.h"

void TreasurePrizesPopup::OnCreated() {
    AnimatorPopup::OnCreated();
    if (auto* prizes = tabPrizes.Get()) prizes->ContextBehaviour = this;
}

void TreasurePrizesPopup::Start() {
    AnimatorPopup::Start();
    // The callback captures this, so the subscription is kept in hided_ and released in OnDestroy
    // before the base class tears down.
    hided_ = Hided().Subscribe([this](IPopup*, PopupType) {
        if (auto* prizes = tabPrizes.Get()) prizes->DestroyItems();
    });
}

void TreasurePrizesPopup::OnDestroy() {
    hided_.Reset();
    AnimatorPopup::OnDestroy();
}

void TreasurePrizesPopup::Show() {
    AnimatorPopup::Show();
    if (auto* prizes = tabPrizes.Get()) prizes->UpdateView();
    if (auto* upgrades = tabUpgrades.Get()) upgrades->UpdateView();
    if (auto* treasure = tabTreasure.Get()) treasure->UpdateView();
    // A tab named while the popup was still queued takes effect here, after the views have their
    // content.
    SelectTab(currentTab);
}

void TreasurePrizesPopup::SelectTab(Tab tab) {
    currentTab = tab;
    if (!IsShowing()) return;
    engine::UIToggle* toggle = nullptr;
    switch (tab) {
        case Tab::Prizes: toggle = buttons.Prizes.Get(); break;
        case Tab::Puzzles: toggle = buttons.Puzzles.Get(); break;
        case Tab::Upgrades: toggle = buttons.Upgrades.Get(); break;
        case Tab::Treasure: toggle = buttons.Treasure.Get(); break;
        default: throw std::out_of_range("tab");
    }
    if (!toggle) return;
    // A toggle that starts later would put itself back to its initial state, and so would the
    // group's others: all of them start first.
    for (auto* header : {buttons.Prizes.Get(), buttons.Puzzles.Get(), buttons.Upgrades.Get(), buttons.Treasure.Get()})
        if (header && !header->Started()) header->Start();
    toggle->Set(true, true);
}

TreasurePrizesPopup* TreasurePrizesPopup::Open(Tab tab, bool queue) {
    PopupsManager* manager = PopupsManager::Instance();
    if (!manager) return nullptr;
    // The cast also yields null when Spawn returns nothing, so one check covers both cases.
    auto* popup = dynamic_cast<TreasurePrizesPopup*>(manager->Spawn(PopupType::TreasurePrizesPuzzles));
    if (!popup) return nullptr;
    manager->ShowOnTop(popup, queue);
    popup->SelectTab(tab);
    return popup;
}
