/*
 * Turns the progress bar's ChangedLevel event into queued popups. Three watchers subscribe
 * separately, look up what belongs to the new level and share showQueued to spawn, fill and show
 * each popup. Subscriptions capture this, so OnDestroyed resets them before the watcher goes away.
 */
#include "game_core/features/LevelWatchers.h"

#include "game_core/flow/GameContext.h"
#include "game_core/flow/GameFlow.h"
#include "game_core/flow/GameSettings.h"
#include "game_core/features/LevelAnnouncements.h"
#include "popups/PopupsManager.h"
#include "screens/hud/XpProgressBar.h"
#include "services/analytics/Analytic.h"

using Tollgrove::Enums::PopupType;

namespace {

// Spawns a popup and shows it through the queue, once the caller has prepared it.
template <class Prepare>
void showQueued(PopupType type, Prepare prepare) {
    // Without a manager or a spawned popup the announcement is skipped. The popup is filled before
    // ShowOnTop, so it never enters the queue without its data.
    PopupsManager* popups = PopupsManager::Instance();
    if (!popups) return;
    Tollgrove::Popups::IPopup* popup = popups->Spawn(type);
    if (!popup) return;
    prepare(popup);
    popups->ShowOnTop(popup, true);
}

}  // namespace

namespace Tollgrove::Logics {

void LevelUpWatcher::OnCreated() {
    changed_ = XpProgressBar::ChangedLevel.Subscribe(
        [this](const std::shared_ptr<Config::LevelUp>& entry, int level, int) { ChangedLevel(entry, level); });
}

void LevelUpWatcher::OnDestroyed() { changed_.Reset(); }

void LevelUpWatcher::ChangedLevel(const std::shared_ptr<Config::LevelUp>& entry, int level) {
    // Reported first, so the level is recorded even when no popup can be shown.
    Analytic::LevelUp(level);
    showQueued(PopupType::LevelUp, [&](Popups::IPopup* popup) { LevelAnnouncements::SetLevelUp(popup, entry, level); });
}

void LevelUnlockWatcher::OnCreated() {
    changed_ = XpProgressBar::ChangedLevel.Subscribe([this](const auto&, int level, int) { ChangedLevel(level); });
}

void LevelUnlockWatcher::OnDestroyed() { changed_.Reset(); }

void LevelUnlockWatcher::ChangedLevel(int level) {
    auto flow = GameContext::GameFlow();
    if (!flow) return;
    // Matches the unlock level exactly: an event with level 5 announces rooms of level 5, not
    // those of 4. Two rooms with the same level give two popups.
    for (const auto& game : flow->GetGamesWithLevel(level))
        showQueued(PopupType::LevelUnlocked, [&](Popups::IPopup* popup) { LevelAnnouncements::SetRoom(popup, game); });
}

}  // namespace Tollgrove::Logics

void FeatureUnlockedWatcher::OnStarted() {
    PlainBehaviourBase::OnStarted();
    // Subscribes at start rather than at creation, so it comes after the level-up and room
    // watchers of the same host.
    changed_ = XpProgressBar::ChangedLevel.Subscribe([this](const auto&, int level, int) { ChangedLevel(level); });
}

void FeatureUnlockedWatcher::OnDestroyed() {
    PlainBehaviourBase::OnDestroyed();
    changed_.Reset();
}

void FeatureUnlockedWatcher::ChangedLevel(int level) {
    auto settings = GameContext::GameSettings();
    if (!settings) return;
    for (const auto& feature : settings->Features)
        if (feature.MinLevel == level)
            showQueued(PopupType::FeatureUnlocked,
                       [&](Tollgrove::Popups::IPopup* popup) { LevelAnnouncements::SetFeature(popup, feature); });
    // Puzzles are not an entry in Features; their level and text are separate settings, shown
    // through the same popup type.
    if (level == settings->PuzzlesAvailableLevel)
        showQueued(PopupType::FeatureUnlocked, [&](Tollgrove::Popups::IPopup* popup) {
            LevelAnnouncements::SetPuzzles(popup, settings->MessageUnlockedPuzzles);
        });
}
