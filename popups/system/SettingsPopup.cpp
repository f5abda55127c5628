/*
 * Runs the settings screen: toggles that are saved at once, a quality slider that is applied only
 * when the popup has hidden, and buttons that lead to other popups, links or the lobby. Show
 * brings the toggles and slider in line with the stored state, and each toggle click goes through
 * Flip. Actions that must wait for a popup to close subscribe to its Hided event, and the handler
 * drops that subscription first.
 */
#include "popups/system/SettingsPopup.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "framework/log/Logger.h"
#include "framework/startup/QualityManager.h"
#include "framework/SceneObjectUtility.h"
#include "framework/startup/ScenesManager.h"
#include "framework/content/DownloadManager.h"
#include "game_core/audio/AudioManager.h"
#include "game_core/Const.h"
#include "game_core/flow/Game.h"
#include "game_core/flow/GameContext.h"
#include "game_core/flow/GameSettings.h"
#include "game_core/flow/Lobby.h"
#include "game_core/player/Player.h"
#include "game_core/flow/Scene.h"
#include "platform/sdk/UrlOpener.h"
#include "popups/system/DialogPopup.h"
#include "popups/PopupsManager.h"
#include "services/analytics/Analytic.h"
#include "services/PrivacyPolicyManager.h"
#include "services/RatePopupController.h"

using Tab = TreasurePrizesPopup::Tab;

namespace {
::Settings* PlayerSettings() {
    // Null until the player and its Info exist; callers then leave the settings alone.
    Player* p = Player::Instance();
    return p && p->Info ? &p->Settings() : nullptr;
}
engine::Animator* AnimatorOf(engine::UIButton* button) { return button ? button->gameObject()->GetComponent<engine::Animator>() : nullptr; }
void Trigger(engine::Animator* animator, const char* name) {
    // An animator without this parameter is left as it is, so templates may lack some of the
    // states.
    if (animator && animator->HasParameter(name)) animator->SetTrigger(name);
}
const std::string& QualityName(int index) {
    const auto& names = Const::Game::Quality;
    // An index outside the list takes the nearest end, so -1 gives the first name. The list must
    // hold at least one name.
    return names[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(names.size()) - 1))];
}
}  // namespace

void SettingsPopup::OnCreated() {
    AnimatorPopup::OnCreated();
    // Looked up once here for Show and the click handlers; a missing button gives null, which
    // Trigger accepts.
    soundFxAnimator = AnimatorOf(soundFxButton.Get());
    musicAnimator = AnimatorOf(musicButton.Get());
    vibrationAnimator = AnimatorOf(vibrationButton.Get());
    notificationsAnimator = AnimatorOf(notifications.Get());
}

void SettingsPopup::Start() {
    auto bind = [](engine::UIButton* button, std::function<void()> callback) {
        // Buttons the template does not set are skipped.
        if (button) SceneObjectUtility::SetEventDelegate(button, std::move(callback));
    };
    bind(soundFxButton.Get(), [this] { OnClickSoundFxButton(); });
    bind(musicButton.Get(), [this] { OnClickMusicButton(); });
    bind(vibrationButton.Get(), [this] { OnClickVibrationButton(); });
    bind(gameRulesButton.Get(), [this] { OnClickGameRulesButton(); });
    bind(supportButton.Get(), [this] { OnClickSupportButton(); });
    bind(rateUsButton.Get(), [this] { OnClickRateUsButton(); });
    bind(notifications.Get(), [this] { OnClickNotificationsButton(); });
    bind(levelsMapButton.Get(), [this] { OnClickLevelsMapButton(); });
    bind(prizesButton.Get(), [this] { ShowStatisticPopup(Tab::Prizes); });
    bind(upgradesButton.Get(), [this] { ShowStatisticPopup(Tab::Upgrades); });
    bind(puzzlesButton.Get(), [this] { ShowStatisticPopup(Tab::Puzzles); });
    bind(treasureButton.Get(), [this] { ShowStatisticPopup(Tab::Treasure); });
    bind(pravicyPolicyButton.Get(), [this] { PravicyPolicyButton_OnClick(); });
    bind(withdrawConsentButton.Get(), [this] { WithdrawConsentButton_OnClick(); });
    if (auto* slider = qualitySlider.Get()) slider->onChange.Add([this] { OnChangeQuality(); });
}

void SettingsPopup::Show() {
    AnimatorPopup::Show();
    // Kept for HideAnimationFinished, which applies the chosen level through it.
    qualityManager = QualityManager::Instance();
    if (::Settings* settings = PlayerSettings()) {
        // The idle triggers put each toggle into its stored state on opening; Flip uses the other
        // pair for a change made by a click.
        Trigger(soundFxAnimator.Get(), settings->Sound ? IDLE_ON_ANIMATION : IDLE_OFF_ANIMATION);
        Trigger(musicAnimator.Get(), settings->Music ? IDLE_ON_ANIMATION : IDLE_OFF_ANIMATION);
        Trigger(vibrationAnimator.Get(), settings->Vibration ? IDLE_ON_ANIMATION : IDLE_OFF_ANIMATION);
        Trigger(notificationsAnimator.Get(), settings->Notifications ? IDLE_ON_ANIMATION : IDLE_OFF_ANIMATION);
    }
    auto* slider = qualitySlider.Get();
    if (!slider) return;
    // GetQualityIndex divides by this same step count, so both directions agree.
    slider->numberOfSteps = QualitySteps;
    QualityManager* quality = qualityManager.Get();
    // Without a manager the index becomes QualitySteps, which the range check below turns away.
    int index = quality ? static_cast<int>(quality->GetQualityLevel()) : QualitySteps;
    if (index < 0 || index >= QualitySteps) return;  // the slider and label keep their state
    // With five steps, level 2 becomes 2 * 0.25 = 0.5, which GetQualityIndex reads back as 2. The
    // label is written directly below rather than left to OnChangeQuality.
    slider->SetValueSilently(index * (1.0f / (QualitySteps - 1)));
    if (auto* label = qualityLabel.Get()) label->SetText(QualityName(index));
}

// Each of the five steps is one level: 0, 0.25, 0.5, 0.75 and 1 give levels 0 to 4.
int SettingsPopup::GetQualityIndex() const {
    auto* slider = qualitySlider.Get();
    float value = slider ? slider->Value() : 0.0f;
    int steps = slider && slider->numberOfSteps > 1 ? slider->numberOfSteps : QualitySteps;
    // Rounding absorbs small float errors: 0.74 / 0.25 = 2.96 gives level 3, where a plain cast
    // would cut it to 2.
    float index = std::nearbyint(value / (1.0f / (steps - 1)));  // halves to even
    return std::clamp(static_cast<int>(index), 0, QualitySteps - 1);
}

// Only the label follows the slider; the level itself changes in HideAnimationFinished.
void SettingsPopup::OnChangeQuality() {
    if (auto* label = qualityLabel.Get()) label->SetText(QualityName(GetQualityIndex()));
}

void SettingsPopup::HideAnimationFinished() {
    AnimatorPopup::HideAnimationFinished();
    if (auto* quality = qualityManager.Get()) quality->SetQualityLevel(static_cast<QualityManager::QualityLevel>(GetQualityIndex()));
}

void SettingsPopup::Flip(bool& value, engine::Animator* animator) {
    // Picks the trigger from the old value, so it must come before the inversion: a setting that
    // is on plays the off animation and then becomes false.
    Trigger(animator, value ? OFF_ANIMATION : ON_ANIMATION);
    value = !value;
    // The value is a reference into the player's settings, so the save already includes the
    // change.
    if (Player* p = Player::Instance(); p && p->Info) p->Save(false);
}

void SettingsPopup::OnClickSoundFxButton() {
    if (::Settings* s = PlayerSettings()) {
        Flip(s->Sound, soundFxAnimator.Get());
        // Comes after Flip so that audio gets the new value; sound and music are passed together,
        // although only one has changed.
        AudioManager::ApplySettings(s->Sound, s->Music);
    }
}

void SettingsPopup::OnClickMusicButton() {
    if (::Settings* s = PlayerSettings()) {
        Flip(s->Music, musicAnimator.Get());
        AudioManager::ApplySettings(s->Sound, s->Music);
    }
}

void SettingsPopup::OnClickVibrationButton() {
    if (::Settings* s = PlayerSettings()) Flip(s->Vibration, vibrationAnimator.Get());
}

void SettingsPopup::OnClickNotificationsButton() {
    if (::Settings* s = PlayerSettings()) Flip(s->Notifications, notificationsAnimator.Get());
}

void SettingsPopup::OnClickGameRulesButton() {
    const auto& settings = GameContext::GameSettings();
    if (settings && !settings->GameRulesUrl.empty()) engine::UrlOpener::Open(settings->GameRulesUrl);
}

void SettingsPopup::OnClickSupportButton() {
    if (auto* popups = PopupsManager::Instance()) popups->ShowOnTop(popups->Spawn(PopupType::Support), false);
}

void SettingsPopup::OnClickRateUsButton() {
    // The prompt is a callable that may be unset, in which case the click is only logged.
    if (!RatePopupController::ShowRatePrompt) {
        Logger::LogError("No rate prompt in this build");
        return;
    }
    // The callback captures nothing from this popup and looks the player up again, so it does not
    // depend on the popup still being there when the answer comes.
    RatePopupController::ShowRatePrompt([](bool rateUsMissionComplete) {
        if (!rateUsMissionComplete) return;
        Player* p = Player::Instance();
        if (!p || !p->Info) return;
        p->Statistic().RateUsMissionComplete = true;
        p->Save(true);
    });
}

void SettingsPopup::ShowStatisticPopup(Tab tab) {
    if (IsHiding()) return;
    auto* popups = PopupsManager::Instance();
    auto* collections = popups ? dynamic_cast<TreasurePrizesPopup*>(popups->Spawn(PopupType::TreasurePrizesPuzzles)) : nullptr;
    if (collections) {
        // Queued before Hide() below, so it is already waiting when this popup closes. If the
        // spawn fails, this popup still hides.
        popups->ShowOnTop(collections, true);  // waits while this popup is open
        collections->SelectTab(tab);
    }
    Hide();
}

void SettingsPopup::PravicyPolicyButton_OnClick() {
    if (auto* gate = PrivacyPolicyManager::Instance()) gate->OpenPrivacyPolicy();
}

void SettingsPopup::WithdrawConsentButton_OnClick() {
    if (IsHiding()) return;
    auto* popups = PopupsManager::Instance();
    auto* dialog = popups ? dynamic_cast<DialogPopup*>(popups->Spawn(PopupType::GDPRWithdrawConsent)) : nullptr;
    if (!dialog) return;
    withdrawPopup = dialog;
    // Subscribed before the dialog is shown, so its answer cannot be missed.
    withdrawHided_ = dialog->Hided().Subscribe([this](IPopup* sender, PopupType type) { WithdrawPopup_Hided(sender, type); });
    // Passes false where ShowStatisticPopup passes true: this popup stays open here until the
    // dialog is answered.
    popups->ShowOnTop(dialog, false);
}

void SettingsPopup::WithdrawPopup_Hided(IPopup*, PopupType) {
    withdrawHided_.Reset();
    // The dialog is taken into a local and the member cleared before the answer is handled, so the
    // next request starts fresh. A null reference ends the handling without any withdrawal.
    DialogPopup* dialog = withdrawPopup.Get();
    withdrawPopup = {};
    if (!dialog) return;
    switch (dialog->DialogResult()) {
        // Cancel leaves the settings popup open.
        case DialogPopup::Result::Cancel:
            return;
        case DialogPopup::Result::Ok:
            Hide();
            if (auto* gate = PrivacyPolicyManager::Instance()) gate->WithdrawConsent();
            return;
    }
    // Reached only by a value that is neither of the two results.
    throw std::out_of_range("DialogResult");
}

void SettingsPopup::OnClickLevelsMapButton() {
    if (IsHiding()) return;
    // The lobby is loaded from the Hided handler, so this popup closes first.
    lobbyOnHided_ = Hided().Subscribe([this](IPopup* sender, PopupType type) { OnLoadLobby(sender, type); });
    Hide();
}

void SettingsPopup::OnLoadLobby(IPopup*, PopupType) {
    lobbyOnHided_.Reset();
    ScenesManager* scenes = ScenesManager::Instance();
    if (!scenes) return;
    auto lobby = scenes->GetCurrentGameLobby();
    // A missing lobby or scene gives an empty address, which skips the download check below.
    std::string url = lobby && lobby->Scene ? lobby->Scene->AssetBundleUrl : "";
    // A lobby shipped with the game has no bundle to check; only a named one may still be missing.
    if (!url.empty())
        if (DownloadManager* downloads = DownloadManager::Instance(); downloads && downloads->IsNeedToPreloadAssetBundle(url)) {
            // The bundle still has to be downloaded, so the connection alert is tried and the
            // player stays in the current scene.
            if (auto* popups = PopupsManager::Instance()) popups->TryShowCheckInternetConnectionAlert(true);
            return;
        }
    if (scenes->IsGame())
        if (auto game = scenes->GetCurrentGame()) Analytic::LevelQuit(game->Name);
    scenes->LoadLobby(true, false);
}
