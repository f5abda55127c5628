/*
 * Keeps a list of holder names and shows the main view while the list isn't empty. Show and Hide
 * work on that list and on state, whereas the wait view and the popup splash are plain switches
 * without holders. RegisterTemplate supplies the objects all of them switch, built by Child and
 * Cover.
 */
#include "framework/startup/LoadingScreen.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/render/Texture.h"
#include "platform/ui/UIBoxCollider.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UITexture.h"

using namespace engine;

void LoadingScreen::UniqueAwake() {
    BaseGenericSingleton::UniqueAwake();
    sources.clear();
}

void LoadingScreen::SetActive(const Ref<GameObject>& object, bool active) {
    if (auto* g = object.Get()) g->SetActive(active);
}

void LoadingScreen::Show(const std::string& source) {
    if (!state) {
        SetActive(view, true);
        state = true;
    }
    // Each name is held once, so calls don't nest: after two Show calls with "a", a single Hide
    // with "a" releases it.
    if (std::find(sources.begin(), sources.end(), source) == sources.end()) sources.push_back(source);
}

void LoadingScreen::Hide(const std::string& source) {
    // With "a" and "b" holding, hiding "a" leaves "b" and the method returns on the next line;
    // hiding "b" then takes the view down.
    sources.erase(std::remove(sources.begin(), sources.end(), source), sources.end());
    if (!sources.empty()) return;
    SetActive(view, false);
    state = false;
}

void LoadingScreen::ShowWaitView() { SetActive(waitView, true); }
void LoadingScreen::HideWaitView() { SetActive(waitView, false); }
void LoadingScreen::ShopPopupSplash() { SetActive(popupView, true); }
void LoadingScreen::HidePopupSplash() { SetActive(popupView, false); }

namespace {

GameObject* Child(GameObject& parent, const char* name) {
    auto* child = GameObject::Create(name, parent.transform());
    // The overlay's camera receives events for this layer alone, so a child on another layer would
    // not get its touches.
    child->SetLayer(LoadingScreen::Layer);
    return child;
}

// A view that covers the screen (and takes its touches) with a caption in the middle.
GameObject* Cover(GameObject& root, const char* name, int depth, Color shade, const char* caption) {
    auto* view = Child(root, name);
    view->AddComponent<UIPanel>()->SetDepth(depth);
    auto* back = Child(*view, "Background")->AddComponent<UITexture>();
    back->SetMainTexture(Texture::White());
    back->SetDimensions(2000, 2000);
    back->SetColor(shade);
    back->gameObject()->AddComponent<UIBoxCollider>();
    back->autoResizeBoxCollider = true;
    // Called after the dimensions are set and the collider is added, so the touch area matches the
    // 2000 by 2000 background.
    back->ResizeCollider();
    auto* label = Child(*view, "Caption")->AddComponent<UILabel>();
    label->SetFont("Fonts/OpenSans/OpenSans-Bold");
    label->SetFontSize(40);
    label->SetDimensions(480, 80);
    label->SetAlignment(UILabel::Alignment::Center);
    label->SetColor(Color::white());
    label->SetText(caption);
    label->SetDepth(1);
    // Views start down, in line with state being false at first.
    view->SetActive(false);
    return view;
}

}  // namespace

void LoadingScreen::RegisterTemplate() {
    // Makes repeated calls harmless to the template already registered.
    if (Templates::Exists(TemplateName)) return;
    Templates::Register(TemplateName, [](GameObject& root) {
        root.SetLayer(Layer);
        root.AddComponent<UIRoot>();
        auto* camera = Child(root, "LoadingCamera")->AddComponent<UICamera>();
        // Layer 6 gives the mask 64, a single bit.
        camera->eventReceiverMask = 1u << Layer;
        camera->depth = 20;  // over the popups
        auto* screen = root.AddComponent<LoadingScreen>();
        screen->view = Cover(root, "View", 300, {0.05f, 0.08f, 0.18f, 1}, "LOADING...");
        // Depth 310 puts the wait view above the splash at 305 and the loading view at 300.
        screen->waitView = Cover(root, "WaitView", 310, {0, 0, 0, 0.55f}, "PLEASE WAIT");
        screen->popupView = Cover(root, "PopupSplash", 305, {0.05f, 0.08f, 0.18f, 0.8f}, "");
    });
}
