/*
 * Builds and runs a small connection notice whose OK button hides it and loads the lobby. Build
 * creates the whole panel in code and leaves it inactive until Show switches it on, and Start
 * connects the button that Build stored.
 */
#include "popups/system/CheckInternetConnectionPopup.h"

#include "framework/SceneObjectUtility.h"
#include "framework/startup/ScenesManager.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIPanel.h"
#include "popups/PopupLayout.h"

using namespace engine;

void CheckInternetConnectionPopup::Start() {
    SceneObjectUtility::SetEventDelegate(okButton.Get(), [this] { ButtonClick(); });
}

void CheckInternetConnectionPopup::Show() { gameObject()->SetActive(true); }

void CheckInternetConnectionPopup::ButtonClick() {
    gameObject()->SetActive(false);
    if (auto* scenes = ScenesManager::Instance()) scenes->LoadLobby(true, false);
}

CheckInternetConnectionPopup* CheckInternetConnectionPopup::Build(Transform* parent) {
    auto* root = GameObject::Create(ObjectName, parent);
    root->AddComponent<UIPanel>()->SetDepth(400);  // over the screen it sits in
    auto* popup = root->AddComponent<CheckInternetConnectionPopup>();
    const Vector2 size{460, 380};
    GameObject* content = PopupLayout::Box(*root, size);
    // Each x is minus half the width, as in -200 for 400 here and -100 for 200 on the button,
    // which centres the pieces on one axis.
    PopupLayout::Text(content, "Header", "NO CONNECTION", {-200, 100, 400, 60}, 38, {0.78f, 0.33f, 0.05f, 1}, true);
    PopupLayout::Text(content, "Message", "Check your Internet Connection\nand try again.", {-190, -20, 380, 100}, 26,
                      {0.36f, 0.2f, 0.08f, 1});
    popup->okButton = PopupLayout::Button(content, "OkButton", "OK", {-100, -160, 200, 80});
    // Runs after the children are added so that it reaches them too; without a parent the popups'
    // own layer is used.
    PopupLayout::SetLayerRecursively(*root, parent ? parent->gameObject()->Layer() : PopupLayout::Layer);
    root->SetActive(false);
    return popup;
}
