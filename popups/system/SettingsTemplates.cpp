/*
 * Registers one template per settings popup type and builds both with the same function. Build
 * adds the popup component, frames it at a height computed from the row count, then places rows
 * downward with a running y, storing each control in the popup's fields. The switches share one
 * animator controller, and the row list is read while a template is being built, so extra rows
 * must be in it before then. A debug build also hands the four finished switches to the tap code
 * component.
 */
#include "popups/system/SettingsTemplates.h"

#include <memory>

#include "game_core/PopupTypeExtensions.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/ui/UIBoxCollider.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UISprite.h"
#include "popups/PopupLayout.h"
#include "popups/system/SettingsPopup.h"
#include "popups/system/SettingsPopupWithoutLobby.h"
#include "services/debug/CheatCode.h"
#include "services/debug/DebugTools.h"

using namespace engine;
using Tollgrove::Enums::PopupType;

namespace {
const Color kInk{0.36f, 0.2f, 0.08f, 1};
const Color kHeader{0.78f, 0.33f, 0.05f, 1};
const Color kOffTrack{0.62f, 0.62f, 0.66f, 1};
constexpr float kRowHeight = 62;

// A switch's knob slides right for on and left for off, and a grey cover fades over the green
// track while it is off, so off reads as off at a glance; "On"/"IdleOn" and "Off"/"IdleOff" lead there.
std::shared_ptr<const AnimatorController> SwitchController() {
    // Built on the first call and shared by the switches of both templates, so a change to its
    // clips shows in each of them.
    static std::shared_ptr<AnimatorController> controller = [] {
        auto c = std::make_shared<AnimatorController>();
        for (const char* p : {SettingsPopup::ON_ANIMATION, SettingsPopup::OFF_ANIMATION, SettingsPopup::IDLE_ON_ANIMATION,
                              SettingsPopup::IDLE_OFF_ANIMATION})
            c->AddParameter(p, AnimatorController::ParameterType::Trigger);
        // Four triggers lead to only two states: the idle triggers play the same 0.15 second clips
        // as the others.
        auto& layer = c->AddLayer("Base Layer");
        auto clip = [](const char* name, bool on) {
            auto k = std::make_shared<AnimationClip>(name, 0.15f);
            // The curves find their targets by child name under the animator's object, so "Knob"
            // and "OffTrack" must match the names Switch gives its sprites. Turning on moves the
            // knob from -22 to 22 while the cover's alpha goes from 1 to 0; turning off runs both
            // the other way.
            k->SetCurve("Knob", "Transform", "m_LocalPosition.x", AnimationCurve::EaseInOut(0, on ? -22 : 22, 0.15f, on ? 22 : -22));
            k->SetCurve("OffTrack", "UISprite", "alpha", AnimationCurve::EaseInOut(0, on ? 1 : 0, 0.15f, on ? 0 : 1));
            return k;
        };
        layer.AddState("SwitchOn", clip("SwitchOn", true)).loop = 0;
        layer.AddState("SwitchOff", clip("SwitchOff", false)).loop = 0;
        layer.AddAnyStateTransition("SwitchOn").When(SettingsPopup::ON_ANIMATION);
        layer.AddAnyStateTransition("SwitchOn").When(SettingsPopup::IDLE_ON_ANIMATION);
        layer.AddAnyStateTransition("SwitchOff").When(SettingsPopup::OFF_ANIMATION);
        layer.AddAnyStateTransition("SwitchOff").When(SettingsPopup::IDLE_OFF_ANIMATION);
        return c;
    }();
    return controller;
}

// Places an empty object at height y, so that a row's parts can use coordinates relative to the
// row and need not know where it stands.
GameObject* RowObject(GameObject* content, const std::string& name, float y) {
    auto* row = GameObject::Create(name, content->transform());
    row->SetLayer(PopupLayout::Layer);
    row->transform()->SetLocalPosition({0, y, 0});
    return row;
}

// The row object is called name + "Row"; the plain name goes to the track, which carries the
// collider, button and animator together. That is why the returned button is enough to reach the
// switch's animator.
UIButton* Switch(GameObject* content, const std::string& name, const std::string& caption, float y) {
    GameObject* row = RowObject(content, name + "Row", y);
    PopupLayout::Text(row, "Caption", caption, {-200, -22, 250, 44}, 26, kInk)->SetAlignment(UILabel::Alignment::Left);
    auto* track = PopupLayout::Sprite(row, name, "button", {110, -22, 90, 44}, 3);
    // The collider is added before ResizeCollider so that there is one to fit to the track.
    track->gameObject()->AddComponent<UIBoxCollider>();
    track->autoResizeBoxCollider = true;
    track->ResizeCollider();
    auto* button = track->gameObject()->AddComponent<UIButton>();
    auto* cover = PopupLayout::Sprite(track->gameObject(), "OffTrack", "frame", {-45, -22, 90, 44}, 4);
    cover->SetColor(kOffTrack);
    // The cover starts transparent and the knob at 22, the same pose in which the "SwitchOn" clip
    // ends. The 36 wide knob then reaches x = 40, five short of the track's edge at 45.
    cover->SetAlpha(0);
    auto* knob = PopupLayout::Sprite(track->gameObject(), "Knob", "frame", {-18, -18, 36, 36}, 5);
    knob->transform()->SetLocalPosition({22, 0, 0});
    auto* animator = track->gameObject()->AddComponent<Animator>(SwitchController());
    // Unscaled time lets the knob turn even while the game's time scale is zero.
    animator->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    return button;
}

// P must be SettingsPopup or derive from it, since the extra rows' builders take a SettingsPopup.
// Without the lobby, levelsMapButton is left unset.
template <class P> void Build(GameObject& root, bool withLobby) {
    auto* popup = root.AddComponent<P>();
    // With no extra rows the height is 250 + 8 * 62 = 746, or 836 with the lobby button. An extra
    // row adds 62 here and lowers y by 62 in the loop below, so the distance from the last buttons
    // to the frame's bottom stays the same.
    int rows = 8 + static_cast<int>(SettingsTemplates::ExtraRows.size());
    const Vector2 size{500, 250 + rows * kRowHeight + (withLobby ? 90 : 0)};
    GameObject* content = PopupLayout::Frame(root, *popup, size);
    // Positions count from the frame's centre with y falling, so half the height is the top edge:
    // 418 for the 836 high frame, which puts the header at 358 and the first switch at 263.
    float y = size.y / 2 - 60;
    PopupLayout::Text(content, "Header", "SETTINGS", {-220, y - 30, 440, 60}, 40, kHeader, true);
    y -= 95;
    popup->soundFxButton = Switch(content, "SoundFx", "Sound effects", y);
    // From here y is lowered inside the argument, so after each call it holds the height of the
    // row just placed, and the next step starts from there.
    popup->musicButton = Switch(content, "Music", "Music", y -= kRowHeight);
    popup->vibrationButton = Switch(content, "Vibration", "Vibration", y -= kRowHeight);
    popup->notifications = Switch(content, "Notifications", "Notifications", y -= kRowHeight);

    // Quality: a five-step slider with the level's name.
    GameObject* quality = RowObject(content, "QualityRow", y -= kRowHeight);
    popup->qualityLabel = PopupLayout::Text(quality, "QualityLabel", "GOOD", {-200, 0, 400, 30}, 22, kHeader, true);
    auto* back = PopupLayout::Sprite(quality, "QualitySlider", "frame", {-180, -30, 360, 24}, 3);
    back->gameObject()->AddComponent<UIBoxCollider>();
    back->autoResizeBoxCollider = true;
    back->ResizeCollider();
    // The fill is a child of the background, so its rectangle is relative to the background's
    // centre and covers it exactly at full width.
    auto* fill = PopupLayout::Sprite(back->gameObject(), "Fill", "button", {-180, -12, 360, 24}, 4);
    auto* slider = back->gameObject()->AddComponent<UISlider>();
    slider->backgroundWidget = back;
    slider->foregroundWidget = fill;
    // The step count comes from the popup's constant, so the slider and the quality levels 0 to 4
    // read from it stay in agreement.
    slider->numberOfSteps = SettingsPopup::QualitySteps;
    popup->qualitySlider = slider;

    // Collections shortcuts, two by two.
    y -= kRowHeight + 20;
    // The two columns span -215 to -10 and 10 to 215, leaving a gap of 20. A height of 56 in steps
    // of 62 leaves 6 between the button rows.
    popup->prizesButton = PopupLayout::Button(content, "PrizesButton", "PRIZES", {-215, y - 25, 205, 56});
    popup->puzzlesButton = PopupLayout::Button(content, "PuzzlesButton", "PUZZLES", {10, y - 25, 205, 56});
    y -= kRowHeight;
    popup->upgradesButton = PopupLayout::Button(content, "UpgradesButton", "UPGRADES", {-215, y - 25, 205, 56});
    popup->treasureButton = PopupLayout::Button(content, "TreasureButton", "TREASURE", {10, y - 25, 205, 56});
    y -= kRowHeight;
    popup->gameRulesButton = PopupLayout::Button(content, "GameRulesButton", "GAME RULES", {-215, y - 25, 205, 56});
    popup->supportButton = PopupLayout::Button(content, "SupportButton", "SUPPORT", {10, y - 25, 205, 56});
    y -= kRowHeight;
    popup->rateUsButton = PopupLayout::Button(content, "RateUsButton", "RATE US", {-215, y - 25, 205, 56});
    popup->pravicyPolicyButton = PopupLayout::Button(content, "PravicyPolicyButton", "PRIVACY", {10, y - 25, 205, 56});
    // A builder must not add to ExtraRows: the vector may reallocate while this loop walks it.
    for (const SettingsTemplates::Row& extra : SettingsTemplates::ExtraRows) {
        GameObject* row = RowObject(content, extra.caption + "Row", y -= kRowHeight);
        PopupLayout::Text(row, "Caption", extra.caption, {-200, -22, 250, 44}, 26, kInk)->SetAlignment(UILabel::Alignment::Left);
        // A row without a builder shows just its caption.
        if (extra.build) extra.build(*popup, *row);
    }
    y -= kRowHeight;
    popup->withdrawConsentButton =
        PopupLayout::Button(content, "WithdrawConsentButton", "WITHDRAW CONSENT", {-160, y - 25, 320, 56}, true);
    // This sits 90 below the consent button (y - 115 against y - 25), matching the 90 added to the
    // frame's height for it.
    if (withLobby) popup->levelsMapButton = PopupLayout::Button(content, "LevelsMapButton", "TO THE LOBBY", {-150, y - 115, 300, 70});
    PopupLayout::CloseButton(content, *popup, size);
    if constexpr (DebugTools::Built) {
        // Testers unlock the debug mode with a tap code on the four switches.
        auto* code = root.AddComponent<CheatCode>();
        // The switches are handed over here, after the calls above have filled the popup's fields.
        code->Sound = popup->soundFxButton;
        code->Music = popup->musicButton;
        code->Vibration = popup->vibrationButton;
        code->Notification = popup->notifications;
    }
}
}  // namespace

void SettingsTemplates::Register() {
    // The flag must go with the type: the lobby button is built for SettingsPopup, and left out
    // for the variant that reports SettingsWithoutLobby.
    Templates::Register(PopupTypeExtensions::AsString(PopupType::Settings), [](GameObject& root) { Build<SettingsPopup>(root, true); });
    Templates::Register(PopupTypeExtensions::AsString(PopupType::SettingsWithoutLobby),
                        [](GameObject& root) { Build<SettingsPopupWithoutLobby>(root, false); });
}
