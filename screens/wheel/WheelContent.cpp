/*
 * Builds the wheel scene, the out-of-spins popup and a room's wheel button in code. Register puts
 * the popup template and the scene builder into their registries; BuildScene then assembles
 * camera, UI and wheel and hands the created objects to BonusWheelController. Two animator
 * controllers, one for the wheel and one for its sectors, are built on first use and shared. Clips
 * find their targets by child name and the landing event finds its method by name, so those
 * strings must match the objects made here.
 */
#include "screens/wheel/WheelContent.h"

#include <cmath>
#include <string>

#include "game_core/PopupTypeExtensions.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "popups/CameraController.h"
#include "popups/PopupLayout.h"
#include "screens/collections/CollectionsLayout.h"
#include "screens/wheel/BonusWheelButton.h"
#include "screens/wheel/BonusWheelController.h"
#include "screens/wheel/OutOfSpinsPopup.h"
#include "screens/wheel/SectorView.h"
#include "screens/wheel/SpinsLabel.h"
#include "store/ShopProduct.h"

using namespace engine;
using L = CollectionsLayout;

namespace {
// 360 / 12 = 30 degrees. Sector placement and spin clips both use it, so a change in the number of
// sectors reaches both.
constexpr float kSectorAngle = 360.0f / BonusWheelController::Sectors;
const Color kCoin{1, 0.8f, 0.2f, 1};
const Color kGold{0.95f, 0.6f, 0.1f, 1};
const Color kMega{1, 0.45f, 0.2f, 1};
const Color kShower{0.4f, 0.8f, 1, 1};

// The four reward icons under `parent`: coin, gold bar, mega coin, coin shower.
void Icons(GameObject* parent, float size, Ref<GameObject>& coin, Ref<GameObject>& gold, Ref<GameObject>& mega, Ref<GameObject>& shower,
           int depth) {
    auto disc = [&](GameObject* p, const std::string& name, float x, float y, float d, Color c) {
        UISprite* s = L::Plate(p, name, "close", x, y, static_cast<int>(d), static_cast<int>(d), c, depth);
        s->SetType(UIBasicSprite::Type::Simple);
        return s->gameObject();
    };
    coin = disc(parent, "Coin", 0, 0, size, kCoin);
    GameObject* bar = L::Plate(parent, "GoldBar", "button", 0, 0, static_cast<int>(size * 1.3f), static_cast<int>(size * 0.6f), kGold, depth)
                          ->gameObject();
    gold = bar;
    GameObject* big = disc(parent, "MegaCoin", 0, 0, size * 1.25f, kMega);
    // A child of the disc, so switching the mega coin off hides the letter too; depth + 1 keeps it
    // in front of the disc.
    L::Text(big, "M", "M", 0, 0, static_cast<int>(size), static_cast<int>(size), static_cast<int>(size * 0.6f), Color::white(), depth + 1);
    mega = big;
    // The drops hang under one parent because each reward is switched on and off as a single
    // object. With size 40 they are about 22 wide, at x -18, 0 and 18, the middle one 12 higher.
    GameObject* rain = L::Child(parent, "CoinShower");
    for (int i = 0; i < 3; ++i) disc(rain, "Drop" + std::to_string(i), (static_cast<float>(i) - 1) * size * 0.45f, (i % 2) * size * 0.3f, size * 0.55f, kShower);
    shower = rain;
}

std::shared_ptr<const AnimatorController> WheelController() {
    // Built on the first call and returned as the same const object afterwards.
    static auto controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->AddParameter("Intro", AnimatorController::ParameterType::Trigger);
        c->AddParameter("Collect", AnimatorController::ParameterType::Trigger);
        auto& layer = c->AddLayer("Base Layer");
        layer.AddState("Idle").length = 1;
        auto intro = std::make_shared<AnimationClip>("Intro", 0.5f);
        // The empty path targets the object carrying the Animator, so the whole wheel grows from
        // 0.6 to 1.06 of its size and settles at 1.
        for (const char* axis : {"m_LocalScale.x", "m_LocalScale.y"})
            intro->SetCurve("", "Transform", axis, AnimationCurve{{0, 0.6f}, {0.35f, 1.06f}, {0.5f, 1}});
        layer.AddState("Intro", intro).loop = 0;
        layer.AddAnyStateTransition("Intro").When("Intro");
        auto collect = std::make_shared<AnimationClip>("Collect", 0.4f);
        for (const char* axis : {"m_LocalScale.x", "m_LocalScale.y"})
            collect->SetCurve("", "Transform", axis, AnimationCurve{{0, 1}, {0.2f, 0.94f}, {0.4f, 1}});
        layer.AddState("Collect", collect).loop = 0;
        layer.AddAnyStateTransition("Collect").When("Collect");
        // Three whole turns and then the drawn sectors, easing out; the last frame reports the landing.
        for (int n = 1; n <= BonusWheelController::Sectors; ++n) {
            // One name serves as trigger, clip and state, so a spin of 3 sectors is started by the
            // trigger "Spin3".
            const std::string name = "Spin" + std::to_string(n);
            c->AddParameter(name, AnimatorController::ParameterType::Trigger);
            auto spin = std::make_shared<AnimationClip>(name, 3.0f);
            // For n = 3 the end is 1080 + 90 = 1170 degrees, passing about 644 at one second and
            // 1076 at two. Every clip starts at 0, so the angle left by an earlier spin cannot be
            // kept on Rotor itself.
            const float end = 1080 + kSectorAngle * static_cast<float>(n);
            spin->SetCurve("Rotor", "Transform", "m_LocalEulerAngles.z",
                           AnimationCurve{{0, 0}, {1.0f, end * 0.55f}, {2.0f, end * 0.92f}, {3.0f, end}});
            AnimationEvent landed;
            // Equal to the clip's length, so the landing is reported when the rotor reaches its
            // end angle. A new duration means changing this time and the curve's last key as well.
            landed.time = 3.0f;
            landed.functionName = "RotationFinish_AnimationEvent";
            spin->AddEvent(landed);
            layer.AddState(name, spin).loop = 0;
            layer.AddAnyStateTransition(name).When(name);
        }
        return std::shared_ptr<const AnimatorController>(c);
    }();
    return controller;
}

std::shared_ptr<const AnimatorController> SectorController() {
    static auto controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->AddParameter("Activate", AnimatorController::ParameterType::Trigger);
        c->AddParameter("Deactivate", AnimatorController::ParameterType::Trigger);
        auto& layer = c->AddLayer("Base Layer");
        layer.AddState("Normal").length = 1;
        auto lit = std::make_shared<AnimationClip>("Lit", 0.6f);
        // Holding the value at 1 keeps Glow switched on while the clip runs; the looped scale
        // makes it pulse between 0.9 and 1.1.
        lit->SetCurve("Glow", "GameObject", "m_IsActive", AnimationCurve::Constant(0, 0.6f, 1));
        for (const char* axis : {"m_LocalScale.x", "m_LocalScale.y"})
            lit->SetCurve("Glow", "Transform", axis, AnimationCurve{{0, 0.9f}, {0.3f, 1.1f}, {0.6f, 0.9f}});
        layer.AddState("Lit", lit).loop = 1;
        layer.AddAnyStateTransition("Lit").When("Activate");
        auto off = std::make_shared<AnimationClip>("Off", 0.1f);
        // Switches Glow off explicitly, since Lit loops and has no end of its own.
        off->SetCurve("Glow", "GameObject", "m_IsActive", AnimationCurve::Constant(0, 0.1f, 0));
        layer.AddState("Off", off).loop = 0;
        layer.AddAnyStateTransition("Off").When("Deactivate");
        return std::shared_ptr<const AnimatorController>(c);
    }();
    return controller;
}

SectorView* Sector(GameObject* container, int number) {
    GameObject* slot = L::Child(container, "Sector" + std::to_string(number));
    // Sector k sits k sectors clockwise from the pointer: turning the wheel by k brings it up.
    slot->transform()->SetLocalEulerAngles({0, 0, -kSectorAngle * static_cast<float>(number)});
    auto* view = slot->AddComponent<SectorView>();
    const Color back = number % 2 ? Color{0.55f, 0.2f, 0.6f, 1} : Color{0.25f, 0.3f, 0.7f, 1};
    // The plates stand 140 above the slot's origin, which is the wheel's centre, so turning the
    // slot carries them around the rim. With the wheel at rest, sector 3, turned by -90 degrees,
    // is on the right, and sector 12, turned by -360, is under the pointer.
    L::Plate(slot, "Back", "frame", 0, 140, 78, 120, back, 4);
    UISprite* glow = L::Plate(slot, "Glow", "frame", 0, 140, 88, 130, {1, 0.95f, 0.5f, 0.6f}, 3);
    // Hidden until the sector's Lit clip activates it.
    glow->gameObject()->SetActive(false);
    GameObject* icons = L::Child(slot, "Icons", 0, 160);
    Icons(icons, 34, view->coinIcon, view->goldBarIcon, view->megaCoinIcon, view->coinShowerIcon, 6);
    view->amountLabel = L::Text(slot, "Amount", "0", 0, 112, 76, 30, 22, Color::white(), 8);
    slot->AddComponent<Animator>(SectorController());
    return view;
}

void BuildOutOfSpins(GameObject& root) {
    auto* popup = root.AddComponent<OutOfSpinsPopup>();
    const Vector2 size{460, 560};
    GameObject* content = PopupLayout::Frame(root, *popup, size);
    PopupLayout::Text(content, "Header", "OUT OF SPINS", {-200, 190, 400, 60}, 38, {0.78f, 0.33f, 0.05f, 1}, true);
    // The rows stand at y 90, -30 and -150. Their order matters: InitializeShop gives each product
    // the pack with the same index.
    for (int i = 0; i < 3; ++i) {
        GameObject* row = L::Child(content, "Pack" + std::to_string(i + 1), 0, 90 - 120.0f * static_cast<float>(i));
        L::Plate(row, "Back", "frame", 0, 0, 400, 100, {0.95f, 0.88f, 0.75f, 1}, 3);
        auto* product = row->AddComponent<ShopProduct>();
        product->Category = "Spin";
        product->Coins = L::Text(row, "Amount", "", -110, 0, 150, 50, 30, {0.36f, 0.2f, 0.08f, 1});
        L::Text(row, "Caption", "SPINS", -30, 0, 100, 40, 22, {0.36f, 0.2f, 0.08f, 1});
        product->Button = L::Button(row, "Buy", "", 110, 0, 150, 64, Color::white());
        // The price goes into the button's own caption, which is why the button is made with an
        // empty text. The lookup is used unchecked, so the button must have a child named
        // "Caption" that carries a label.
        product->Cost = product->Button->gameObject()->transform()->Find("Caption")->gameObject()->GetComponent<UILabel>();
        // The Ref is resolved at click time, and an empty one makes the click do nothing.
        product->Button->onClick.Set([p = Ref<ShopProduct>(product)] {
            if (auto* pack = p.Get()) pack->Buy();
        });
        popup->spinProducts.emplace_back(product);
    }
    PopupLayout::CloseButton(content, *popup, size);
}
}  // namespace

// Can be called repeatedly, since each entry is added only when its name is not yet registered.
// BuildScene and AddToRoom both call it first, so the popup's template exists whichever of them
// runs.
void WheelContent::Register() {
    const std::string name = PopupTypeExtensions::AsString(Tollgrove::Enums::PopupType::OutOfSpins);
    if (!Templates::Exists(name)) Templates::Register(name, BuildOutOfSpins);
    if (!SceneManager::Exists(BonusWheelController::SceneName))
        SceneManager::Register(SceneIndex, BonusWheelController::SceneName, [] { BuildScene(); });
}

void WheelContent::BuildScene() {
    Register();
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    auto* cam = camera->AddComponent<Camera>();
    cam->SetClearFlags(CameraClearFlags::SolidColor);
    cam->SetBackgroundColor({0.16f, 0.07f, 0.22f, 1});
    camera->AddComponent<CameraController>();

    auto* root = GameObject::Create("UI Root");
    root->AddComponent<UIRoot>();
    root->AddComponent<UIPanel>();
    GameObject::Create("UI Camera", root->transform())->AddComponent<UICamera>();
    GameObject* scene = L::Child(root, "BonusWheel");
    scene->AddComponent<UIPanel>()->SetDepth(2);
    L::Text(scene, "Title", "BONUS WHEEL", 0, 410, 480, 70, 48, {1, 0.85f, 0.4f, 1})
        ->SetEffect(UILabel::Effect::Shadow, {0, 0, 0, 0.5f}, {2, -3});
    GameObject* spins = L::Child(scene, "Spins", 0, 345);
    L::Text(spins, "Caption", "SPINS", -40, 0, 120, 40, 26, Color::white());
    auto* spinsLabel = spins->AddComponent<SpinsLabel>();
    spinsLabel->spinsLabel = L::Text(spins, "Count", "0", 50, 0, 80, 40, 32, {1, 0.85f, 0.4f, 1});

    GameObject* wheel = L::Child(scene, "Wheel", 0, 60);
    // On the animated object: the spin's last frame calls it by name.
    auto* controller = wheel->AddComponent<BonusWheelController>();
    controller->animatorController = wheel->AddComponent<Animator>(WheelController());
    UISprite* rim = L::Plate(wheel, "Rim", "close", 0, 0, 470, 470, {0.95f, 0.7f, 0.2f, 1}, 1);
    rim->SetType(UIBasicSprite::Type::Simple);
    UISprite* face = L::Plate(wheel, "Face", "close", 0, 0, 440, 440, {0.2f, 0.1f, 0.3f, 1}, 2);
    face->SetType(UIBasicSprite::Type::Simple);
    // The spin clips turn only Rotor, so rim, face, hub and pointer stay still. Its name and its
    // place directly under Wheel form the path used in those clips. Container sits between it and
    // the sectors, giving the controller a second transform whose angle the clips do not touch.
    GameObject* rotor = L::Child(wheel, "Rotor");
    GameObject* container = L::Child(rotor, "Container");
    controller->wheelContainer = container->transform();
    // Added in number order, so sector k is at index k - 1.
    for (int k = 1; k <= BonusWheelController::Sectors; ++k) controller->sectors.emplace_back(Sector(container, k));
    UISprite* hub = L::Plate(wheel, "Hub", "close", 0, 0, 90, 90, {0.95f, 0.7f, 0.2f, 1}, 9);
    hub->SetType(UIBasicSprite::Type::Simple);
    L::Plate(wheel, "Pointer", "buttonRed", 0, 236, 36, 56, Color::white(), 10);

    GameObject* reward = L::Child(scene, "Reward", 0, -230);
    L::Text(reward, "Caption", "YOU WIN", -110, 0, 150, 40, 26, Color::white());
    GameObject* icons = L::Child(reward, "Icons", 10, 0);
    Icons(icons, 40, controller->rewardCoinIcon, controller->rewardGoldBarIcon, controller->rewardMegaCoinIcon,
          controller->rewardCoinShowerIcon, 6);
    // The four icons share one spot and would overlap, so all start hidden; SectorView::ShowIcon
    // can switch on the one that matches a reward.
    for (auto* icon : {controller->rewardCoinIcon.Get(), controller->rewardGoldBarIcon.Get(), controller->rewardMegaCoinIcon.Get(),
                       controller->rewardCoinShowerIcon.Get()})
        icon->SetActive(false);
    controller->rewardAmountLabel = L::Text(reward, "Amount", "", 100, 0, 120, 44, 34, {1, 0.85f, 0.4f, 1});

    controller->spinButton = L::Button(scene, "SpinButton", "SPIN", -120, -330, 200, 84, {0.5f, 1, 0.5f, 1});
    controller->collectButton = L::Button(scene, "CollectButton", "COLLECT", 120, -330, 200, 84, {1, 0.85f, 0.3f, 1});
    controller->closeButton = L::Button(scene, "CloseButton", "X", 215, 410, 70, 70, {1, 0.5f, 0.4f, 1});
}

// Attaches the button to the last UIRoot in the list; with an empty list it still registers but
// adds no button.
void WheelContent::AddToRoom() {
    Register();
    const auto& roots = UIRoot::List();
    if (roots.empty()) return;
    GameObject* ui = roots.back()->gameObject();
    GameObject* holder = L::Child(ui, "BonusWheelButton", -200, 330);
    holder->AddComponent<UIPanel>()->SetDepth(6);
    auto* wheelButton = holder->AddComponent<BonusWheelButton>();
    wheelButton->button = L::Button(holder, "Button", "WHEEL", 0, 0, 120, 60, {0.8f, 0.5f, 1, 1});
    GameObject* badge = L::Child(holder, "Spins", 52, 26);
    L::Plate(badge, "Back", "buttonRed", 0, 0, 40, 34, Color::white(), 8);
    wheelButton->spinsLabel = L::Text(badge, "Count", "0", 0, 0, 36, 30, 20, Color::white(), 9);
    // The badge holds both the plate and the count, so hiding this one object hides the two
    // together.
    wheelButton->spinsView = badge;
}
