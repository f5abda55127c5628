#pragma once
// The settings popup of the room screen: sound, music, vibration and notification switches, a
// five-step quality slider applied once the popup has closed, the game rules, support, rating,
// privacy policy and withdrawal of consent, shortcuts into the collections' tabs, and the way back
// to the lobby (absent in the variant for a game flow without lobbies).
#include <string>

#include "platform/anim/Animator.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISlider.h"
#include "popups/AnimatorPopup.h"
#include "screens/collections/TreasurePrizesPopup.h"

class DialogPopup;
class QualityManager;
class Settings;

class SettingsPopup : public AnimatorPopup {
public:
    static constexpr const char* ON_ANIMATION = "On";
    static constexpr const char* OFF_ANIMATION = "Off";
    static constexpr const char* IDLE_OFF_ANIMATION = "IdleOff";
    static constexpr const char* IDLE_ON_ANIMATION = "IdleOn";
    static constexpr int QualitySteps = 5;

    // Set in the template.
    engine::Ref<engine::UIButton> prizesButton, upgradesButton, puzzlesButton, treasureButton;
    engine::Ref<engine::UIButton> soundFxButton, musicButton, vibrationButton;
    engine::Ref<engine::UIButton> gameRulesButton, supportButton, rateUsButton;
    engine::Ref<engine::UIButton> notifications;
    engine::Ref<engine::UIButton> levelsMapButton;  // may be absent
    engine::Ref<engine::UISlider> qualitySlider;
    engine::Ref<engine::UILabel> qualityLabel;
    engine::Ref<engine::UIButton> pravicyPolicyButton, withdrawConsentButton;

    PopupType GetPopupType() const override { return PopupType::Settings; }
    void Show() override;
    // The slider's step as a quality level, 0 to 4.
    int GetQualityIndex() const;
    void OnChangeQuality();

    void OnClickSoundFxButton();
    void OnClickMusicButton();
    void OnClickVibrationButton();
    void OnClickNotificationsButton();
    void OnClickGameRulesButton();
    void OnClickSupportButton();
    void OnClickRateUsButton();
    void OnClickLevelsMapButton();
    void PravicyPolicyButton_OnClick();
    void WithdrawConsentButton_OnClick();
    void ShowStatisticPopup(TreasurePrizesPopup::Tab tab);

protected:
    void OnCreated() override;
    void Start() override;
    void HideAnimationFinished() override;

private:
    // Flips the saved switch and plays the switch's turn.
    void Flip(bool& value, engine::Animator* animator);
    void WithdrawPopup_Hided(IPopup* sender, PopupType type);
    void OnLoadLobby(IPopup* sender, PopupType type);

    engine::Ref<engine::Animator> soundFxAnimator, musicAnimator, vibrationAnimator, notificationsAnimator;
    engine::Ref<QualityManager> qualityManager;
    engine::Ref<DialogPopup> withdrawPopup;
    engine::Subscription withdrawHided_;
    engine::Subscription lobbyOnHided_;
};
