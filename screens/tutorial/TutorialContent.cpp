/*
 * Builds the tutorial's objects from code. Register stores a builder for each popup type under the
 * type's name, and Box lays out the frame, texts and buttons they share. AddToRoom registers the
 * popups, creates the controller, then assembles the hint under the last UI root: an animator
 * driven by PointerController and a TapHerePointer that switches it. The object names used here
 * must match the paths in the animation clip.
 */
#include "screens/tutorial/TutorialContent.h"

#include <string>

#include "game_core/PopupTypeExtensions.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "popups/PopupLayout.h"
#include "screens/collections/CollectionsLayout.h"
#include "screens/tutorial/TapHerePointer.h"
#include "screens/tutorial/TutorialCoins.h"
#include "screens/tutorial/TutorialController.h"
#include "screens/tutorial/TutorialPopup.h"

using namespace engine;
using Tollgrove::Enums::PopupType;

namespace {
const Color kInk{0.36f, 0.2f, 0.08f, 1};
const Color kHeader{0.78f, 0.33f, 0.05f, 1};

// Builds a popup of type P on the root and returns it. Texts and button start at minus half their
// width, so x -90 with width 180 centres the OK button.
template <class P> P* Box(GameObject& root, const char* header, const std::string& message) {
    auto* popup = root.AddComponent<P>();
    const Vector2 size{440, 360};
    GameObject* content = PopupLayout::Frame(root, *popup, size);
    PopupLayout::Text(content, "Header", header, {-200, 90, 400, 60}, 36, kHeader, true);
    PopupLayout::Text(content, "Message", message, {-190, -60, 380, 140}, 26, kInk);
    // The click holds a Ref, not the bare pointer, so pressing the button after the popup is gone
    // does nothing.
    PopupLayout::Button(content, "ButtonOK", "OK", {-90, -160, 180, 70})->onClick.Set([p = Ref<P>(popup)] {
        if (auto* shown = p.Get()) shown->Hide();
    });
    PopupLayout::CloseButton(content, *popup, size);
    return popup;
}

// The Exists test lets Register run again for every room without adding a template twice. The
// builder keeps the bare text pointers, so header and message must outlive it, as string literals
// do.
template <class P> void Add(PopupType kind, const char* header, const char* message) {
    const std::string name = PopupTypeExtensions::AsString(kind);
    if (!Templates::Exists(name)) Templates::Register(name, [header, message](GameObject& root) { Box<P>(root, header, message); });
}

// Makes the hint's two-state controller once and shares it. The "show" parameter picks the state:
// true leads to Blink, false to Hidden, from whichever state is current.
std::shared_ptr<const AnimatorController> PointerController() {
    static auto controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->AddParameter(TapHerePointer::AnimShow, AnimatorController::ParameterType::Bool);
        auto& layer = c->AddLayer("Base Layer");
        layer.AddState("Hidden").length = 1;
        auto blink = std::make_shared<AnimationClip>("Blink", 1.0f);
        // Paths are relative to the object with the animator, so "Content" and "Hand" have to keep
        // the names AddToRoom gives them. Both curves end on their starting value, 0 and 0.4, so
        // the loop has no jump.
        blink->SetCurve("Content/Hand", "Transform", "m_LocalPosition.y", AnimationCurve{{0, 0}, {0.5f, -24}, {1, 0}});
        blink->SetCurve("Content", "UIPanel", "alpha", AnimationCurve{{0, 0.4f}, {0.25f, 1}, {0.75f, 1}, {1, 0.4f}});
        AnimationEvent stop;
        stop.time = 1.0f;
        // Must equal the message name TapHerePointer listens for in Awake, or the hint would never
        // be told that a loop has ended.
        stop.functionName = "OnStopBlink";
        blink->AddEvent(stop);
        layer.AddState("Blink", blink).loop = 1;
        // Without canTransitionToSelf = false the state could be entered again while the parameter
        // holds, restarting the clip before its event at 1.0.
        layer.AddAnyStateTransition("Blink").When(TapHerePointer::AnimShow, AnimatorController::ConditionMode::If).canTransitionToSelf = false;
        layer.AddAnyStateTransition("Hidden").When(TapHerePointer::AnimShow, AnimatorController::ConditionMode::IfNot).canTransitionToSelf =
            false;
        return std::shared_ptr<const AnimatorController>(c);
    }();
    return controller;
}
}  // namespace

void TutorialContent::Register() {
    Add<TutorialTapHere>(PopupType::TutorialTapHere, "TAP HERE", "Tap the table above the pusher\nto drop a coin.");
    Add<TutorialPlatformFront>(PopupType::TutorialPlatformFront, "THE FRONT", "Coins pushed off the front\nare yours to keep.");
    Add<TutorialPlatformSides>(PopupType::TutorialPlatformSides, "THE SIDES", "Coins that fall off the sides\nare lost.");
    Add<TutorialCoinAttack>(PopupType::TutorialCoinAttack, "COIN ATTACK!", "Four coins in a row, each soon\nafter the last, pay a bonus.");
    Add<TutorialShake1>(PopupType::TutorialShake1, "SHAKE METER", "Every collected coin fills\nthe shake meter.");
    Add<TutorialShake2>(PopupType::TutorialShake2, "SHAKE IT!", "The meter is full enough:\ntap it to shake the table.");
    // The welcome popup's text follows the balance.
    const std::string coins = PopupTypeExtensions::AsString(PopupType::TutorialCoins);
    if (!Templates::Exists(coins)) Templates::Register(coins, [](GameObject& root) {
        // The message starts empty because TutorialCoins::Show writes it, through the label looked
        // up on the next line under the name Box gave it.
        auto* popup = Box<TutorialCoins>(root, "WELCOME!", "");
        popup->textLabel = popup->view->transform()->Find("Content/Message")->gameObject()->GetComponent<UILabel>();
    });
}

void TutorialContent::AddToRoom() {
    Register();
    GameObject::Create("Tutorial")->AddComponent<TutorialController>();
    const auto& roots = UIRoot::List();
    // With no UI root the room still has its tutorial controller, just no hint.
    if (roots.empty()) return;
    GameObject* ui = roots.back()->gameObject();
    GameObject* hint = CollectionsLayout::Child(ui, "TapHerePointer", 0, 200);
    hint->AddComponent<Animator>(PointerController());
    GameObject* content = CollectionsLayout::Child(hint, "Content");
    content->AddComponent<UIPanel>()->SetDepth(8);
    CollectionsLayout::Text(content, "Caption", "TAP HERE!", 0, 60, 300, 50, 36, {1, 0.95f, 0.6f, 1});
    GameObject* hand = CollectionsLayout::Child(content, "Hand");
    CollectionsLayout::Plate(hand, "Finger", "close", 0, 0, 70, 70, {1, 0.85f, 0.4f, 0.9f}, 9)->SetType(UIBasicSprite::Type::Simple);
    auto* pointer = hint->AddComponent<TapHerePointer>();
    pointer->area = hint->GetComponent<Animator>();
    // Set after the component is added, so Awake may find it empty; Start hides the content again
    // for that reason.
    pointer->content = content;
}
