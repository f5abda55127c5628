/*
 * Assembles the HUD's object tree in code: the coin, XP and gold counters along the top, the
 * buttons and the shake meter along the bottom, and the score watchers. Build makes the HUD object
 * itself, while RegisterTemplate runs the same parts on an object handed to it. Each part creates
 * its widgets through Place, adds the animators and then the behaviours, and finally fills in
 * their references. Animator clips reach children by name, so object names here have to match the
 * paths used there.
 */
#include "screens/hud/HudBuilder.h"
#include "screens/hud/HudIcons.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIProgressBar.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UITexture.h"
#include "screens/hud/CoinAmountSwitcher.h"
#include "screens/hud/CoinAnimation.h"
#include "screens/hud/CoinLabelController.h"
#include "screens/hud/GoldAnimation.h"
#include "screens/hud/GoldLabelController.h"
#include "screens/hud/HudAnimations.h"
#include "screens/hud/LevelLabel.h"
#include "screens/hud/PercentOfScoreLabel.h"
#include "screens/hud/PercentOfScoreLabelAnimator.h"
#include "screens/hud/XpLabel.h"
#include "screens/hud/XpProgressBar.h"
#include "screens/hud/XpProgressBarAnimation.h"
#include "popups/layout/AspectRatioPosition.h"
#include "platform/ui/UIBoxCollider.h"
#include "platform/ui/UIButton.h"
#include "screens/hud/AddCoinButton.h"
#include "screens/hud/BoostsButton.h"
#include "screens/hud/MenuButton.h"
#include "screens/hud/PrizesButton.h"
#include "screens/score/ScoreGoldMessageWatcher.h"
#include "screens/score/ScoreLeftPopupWatcher.h"
#include "screens/score/ScorePrizeMessageWatcher.h"
#include "screens/score/ScoreRightPopupWatcher.h"
#include "screens/ScreenTemplates.h"
#include "screens/hud/ShakeWidget.h"
#include "screens/tutorial/TutorialContent.h"
#include "screens/wheel/WheelContent.h"

using namespace engine;

namespace {
constexpr const char* kFont = "Fonts/OpenSans/OpenSans-Bold";
const Color kPlate{0.10f, 0.12f, 0.20f, 0.85f};
const Color kCoin{1.0f, 0.80f, 0.20f, 1};
const Color kGold{0.95f, 0.65f, 0.10f, 1};
const Color kXp{0.30f, 0.75f, 1.0f, 1};
const Color kShake{1.0f, 0.45f, 0.10f, 1};
// The buttons and the shake meter sit along the bottom of the portrait screen.
constexpr float kButtonRow = -420;

// W has to be a widget type with dimensions and a depth. The position is relative to the parent,
// and a higher depth draws in front, which is how icons and text end up over their plate.
template <class W>
W* Place(GameObject* parent, const std::string& name, float x, float y, int w, int h, int depth) {
    auto* go = GameObject::Create(name, parent->transform());
    // The layer is copied from the parent at this moment, so the groups below set their own layer
    // before placing children.
    go->SetLayer(parent->Layer());
    go->transform()->SetLocalPosition({x, y, 0});
    auto* widget = go->AddComponent<W>();
    widget->SetDimensions(w, h);
    widget->SetDepth(depth);
    return widget;
}

UILabel* Text(GameObject* parent, const std::string& name, float x, float y, int w, int size, int depth) {
    // The box is 8 units taller than the font, so size 30 gets a height of 38.
    auto* label = Place<UILabel>(parent, name, x, y, w, size + 8, depth);
    label->SetFont(kFont);
    label->SetFontSize(size);
    label->SetColor(Color::white());
    return label;
}

// A number whose text a count-up writes; the animator plays `countState`.
UILabel* CountingNumber(GameObject* parent, const std::string& name, float x, float y, const std::string& countState) {
    auto* label = Text(parent, name, x, y, 130, 30, 3);
    auto* count = label->gameObject()->AddComponent<PercentOfScoreLabel>();
    count->SetLabel(label);
    // The count-up starts switched off and is turned on by its clip; left on, it would look like a
    // running count to the coin counter.
    count->SetEnabled(false);
    // The count clips use an empty path, so the animator has to sit on the same object as the
    // count-up component.
    label->gameObject()->AddComponent<Animator>()->SetController(HudAnimations::CountUp(countState));
    return label;
}

UIButton* Touchable(UIWidget* widget) {
    // The collider is added before ResizeCollider so that there is one to fit to the widget, whose
    // size must already be set.
    widget->gameObject()->AddComponent<UIBoxCollider>();
    widget->autoResizeBoxCollider = true;
    widget->ResizeCollider();
    return widget->gameObject()->AddComponent<UIButton>();
}

// A square HUD button at the bottom of the screen: plate, icon and caption, with its click (and
// any further) reactions. Returns the button's object, before the behaviour is added.
GameObject* HudButton(GameObject* hud, const std::string& name, float x, std::shared_ptr<Texture> icon, const std::string& caption,
                      std::vector<std::string> reactions, const std::map<std::string, std::string>& endEvents = {}) {
    auto* plate = Place<UITexture>(hud, name, x, kButtonRow, 84, 84, 1);
    plate->SetColor(kPlate);
    auto* go = plate->gameObject();
    // The name "Icon" is looked up again when the prizes button gets its centre.
    Place<UITexture>(go, "Icon", 0, 10, 44, 44, 2)->SetMainTexture(std::move(icon));
    Text(go, "Caption", 0, -28, 84, 16, 3)->SetText(caption);
    // Every HUD button gets the click reaction this way; the prizes button, for example, ends up
    // with "Click" followed by its add-item trigger. The vector is the function's own copy, so
    // changing it is fine.
    reactions.insert(reactions.begin(), "Click");
    go->AddComponent<Animator>()->SetController(HudAnimations::Pulses(reactions, endEvents));
    Touchable(plate);
    return go;
}

// The side buttons stand further out on screens wider than the phone's, where the UI is as tall
// and wider. Each entry fits the narrowest screen it is taken for (the previous entry's shape).
void SideByAspect(GameObject* button) {
    // The placed position is the starting point, so this runs after the button has its place. The
    // sign of x mirrors the offsets: at 16:9 the menu button moves from -220 to -400 and the
    // boosts button from 220 to 400.
    const Vector3 at = button->transform()->LocalPosition();
    const float side = at.x < 0 ? -1.0f : 1.0f;
    auto x = [&](float out) { return Vector3{side * out, at.y, at.z}; };
    button->SetActive(false);  // woken with its entries
    button->AddComponent<AspectRatioPosition>()->positions = {
        {{9, 16}, at}, {{3, 4}, at}, {{1, 1}, x(300)}, {{16, 9}, x(400)}, {{32, 9}, x(800)}};
    button->SetActive(true);
}

void Buttons(GameObject* hud) {
    auto* menu = HudButton(hud, "MenuButton", -220, HudIcons::Menu(), "MENU", {});
    // Done before the badge and MenuButton are added, so the off-and-on switch inside does not
    // touch them.
    SideByAspect(menu);
    // The badge hangs over the corner: its edge is at 32 + 14 = 46, while the plate ends at 42.
    auto* badge = Place<UITexture>(menu, "Badge", 32, 32, 28, 28, 4);
    badge->SetMainTexture(HudIcons::Badge());
    auto* badgeLabel = Text(badge->gameObject(), "Count", 0, 0, 28, 18, 5);
    // Hidden from the start, so no empty badge shows; MenuButton gets both the object and its
    // label below.
    badge->gameObject()->SetActive(false);
    auto* menuButton = menu->AddComponent<MenuButton>();
    menuButton->notificationIcon = badge->gameObject();
    menuButton->notificationLabel = badgeLabel;
    menuButton->offerLocations = {ScenarioLocation::MenuFreeGoldBars, ScenarioLocation::MenuFreeCoins};

    // The landing's reaction ends by telling the button, which then acts on what landed.
    auto* prizes = HudButton(hud, "PrizesButton", -125, HudIcons::Prizes(), "PRIZES", {PrizesButton::ADD_ITEM_TRIGGER},
                             {{PrizesButton::ADD_ITEM_TRIGGER, "AnimationFinished"}});
    auto* prizesButton = prizes->AddComponent<PrizesButton>();
    // Uses the icon, which sits 10 units above the plate's middle, rather than the plate itself.
    prizesButton->Center = prizes->transform()->Find("Icon");

    GameObject* boosts = HudButton(hud, "BoostsButton", 220, HudIcons::Boosts(), "BOOSTS", {});
    SideByAspect(boosts);
    boosts->AddComponent<BoostsButton>();
}

// The shake meter between the buttons: a bar of three sectors that fills with collected objects.
void ShakeMeter(GameObject* hud) {
    // Centred at 45 and 170 wide, the meter spans -40 to 130, clear of the prizes button ending at
    // -83 and the boosts button starting at 178.
    auto* back = Place<UITexture>(hud, "ShakeMeter", 45, kButtonRow, 170, 60, 1);
    back->SetColor(kPlate);
    auto* go = back->gameObject();
    // The name has to stay "Fill", because the sector glow clips animate that child path.
    auto* fill = Place<UITexture>(go, "Fill", -80, 6, 160, 26, 2);
    fill->SetColor(kShake);
    // With the pivot on the left, x = -80 is the fill's edge, and its 160 units end at 80 inside
    // the plate.
    fill->SetPivot(UIPivot::Left);
    fill->SetType(UIBasicSprite::Type::Filled);
    fill->SetFillDirection(UIBasicSprite::FillDirection::Horizontal);
    fill->SetFillAmount(0);
    // Two dividers cut the 160 units into thirds, at about -26.7 and 26.7. The 3.0f keeps the
    // division from rounding down, and the plate's colour makes them look like gaps.
    for (int i = 1; i < 3; ++i) Place<UITexture>(go, "Divider" + std::to_string(i), -80 + i * 160 / 3.0f, 6, 3, 26, 3)->SetColor(kPlate);
    Text(go, "Caption", 0, -20, 160, 16, 3)->SetText("SHAKE");
    go->AddComponent<Animator>()->SetController(HudAnimations::ShakeMeter());
    auto* button = Touchable(back);
    auto* meter = go->AddComponent<ShakeWidget>();
    meter->Button = button;
    meter->Progress = fill;
}

// The room's watchers that turn collected objects into flying messages and score popups.
void Watchers(GameObject* hud) {
    // The templates are registered before any watcher exists that could react to a collected
    // object.
    ScreenTemplates::Register();
    // The watchers share one object under the HUD, so they go away together with it.
    auto* go = GameObject::Create("ScoreWatchers", hud->transform());
    go->AddComponent<ScoreGoldMessageWatcher>();
    go->AddComponent<ScorePrizeMessageWatcher>();
    go->AddComponent<ScoreLeftPopupWatcher>();
    go->AddComponent<ScoreRightPopupWatcher>();
}

void CoinCounter(GameObject* hud) {
    auto* group = GameObject::Create("Coins", hud->transform());
    group->SetLayer(hud->Layer());
    group->transform()->SetLocalPosition({-200, 430, 0});
    auto* plate = Place<UITexture>(group, "Plate", 0, 0, 130, 56, 1);
    plate->SetColor(kPlate);
    Place<UITexture>(group, "Icon", -45, 0, 36, 36, 2)->SetMainTexture(HudIcons::Coin());
    // The plate is the shop's button.
    Touchable(plate)->gameObject()->AddComponent<AddCoinButton>();
    // The state gets the same constant that CoinLabelController plays, so the two names cannot
    // drift apart.
    auto* number = CountingNumber(group, "Number", 15, 0, CoinLabelController::INCREMENT_ANIMATION);
    auto* counter = number->gameObject()->AddComponent<CoinLabelController>();
    counter->anim = number->gameObject()->GetComponent<Animator>();
    counter->percentOfScoreLabel = number->gameObject()->GetComponent<PercentOfScoreLabel>();
    counter->label = number;
    // The counter may have read the balance on being enabled, before it had a label to write to;
    // this call puts the number on screen.
    counter->UpdateUI();

    auto* bubbleObject = GameObject::Create("AmountBubble", group->transform());
    bubbleObject->SetLayer(group->Layer());
    bubbleObject->transform()->SetLocalPosition({0, -50, 0});
    auto* bubbleText = Text(bubbleObject, "Label", 0, 0, 130, 26, 4);
    bubbleText->SetColor(kCoin);
    // Matches the alpha of the "Empty" state, so the bubble is invisible even before the
    // animator's first step.
    bubbleText->SetAlpha(0);
    // "Label" is the name given to the bubble's text above; the fade clips find it by that path.
    bubbleObject->AddComponent<Animator>()->SetController(HudAnimations::Bubble("Label"));
    // Added after the animator, because this behaviour looks for one when it wakes.
    auto* bubble = bubbleObject->AddComponent<CoinAmountSwitcher>();
    bubble->FirstLabel = bubbleText;
    auto* feed = group->AddComponent<CoinAnimation>();
    feed->AmountSwitcher = bubble;
}

void GoldCounter(GameObject* hud) {
    auto* group = GameObject::Create("GoldBars", hud->transform());
    group->SetLayer(hud->Layer());
    group->transform()->SetLocalPosition({185, 430, 0});
    Place<UITexture>(group, "Plate", 0, 0, 150, 56, 1)->SetColor(kPlate);
    auto* icon = Place<UITexture>(group, "Icon", -55, 0, 40, 24, 2);
    icon->SetMainTexture(HudIcons::GoldBar());
    auto* number = CountingNumber(group, "Number", 15, 0, "Count");
    // The counter's reactions to a gold bar added and to a click share the count's animator.
    auto controller = HudAnimations::CountUp("Count");
    // The reactions go to a second layer, so the swell for an added bar can play while the number
    // is still counting.
    HudAnimations::AddPulses(*controller, {GoldLabelController::AddingGoldBarTrigger, GoldAnimation::ClickTrigger});
    // Replaces the plain count-up controller that CountingNumber installed, keeping the same
    // "Count" state.
    number->gameObject()->GetComponent<Animator>()->SetController(controller);
    number->gameObject()->AddComponent<PercentOfScoreLabelAnimator>();
    auto* counter = number->gameObject()->AddComponent<GoldLabelController>();
    // Gold-bar messages fly to the icon, not to the number. The reference arrives after the
    // counter's Awake, so its Start publishes it.
    counter->Center = icon->transform();
    counter->uiLabel = number;
    counter->percentOfScore = number->gameObject()->GetComponent<PercentOfScoreLabelAnimator>();
    // As with the coins, the label was not yet known when the counter was enabled, so the number
    // is written now.
    counter->UpdateLabel();
    number->gameObject()->AddComponent<GoldAnimation>();
}

void XpBar(GameObject* hud) {
    auto* group = GameObject::Create("Xp", hud->transform());
    group->SetLayer(hud->Layer());
    group->transform()->SetLocalPosition({0, 430, 0});
    Place<UITexture>(group, "Back", 0, 0, 190, 30, 1)->SetColor(kPlate);
    // The fill grows from the bar's left edge: its pivot sits there.
    auto* fill = Place<UITexture>(group, "Fill", -93, 0, 186, 24, 2);
    // The fill runs from -93 to 93 inside a back 190 wide and 30 high, which leaves a rim of 2
    // units at the sides and 3 above and below.
    fill->SetColor(kXp);
    fill->SetPivot(UIPivot::Left);
    auto* barObject = group;
    auto* bar = barObject->AddComponent<UIProgressBar>();
    // The bar has its fill before XpProgressBar joins the same object.
    bar->foregroundWidget = fill;
    barObject->AddComponent<XpProgressBar>();
    // The bar swells when an XP coin's experience arrives.
    barObject->AddComponent<Animator>()->SetController(HudAnimations::Pulses({XpProgressBarAnimation::AddXpTrigger}));
    // The animator sits on the whole group, so the star, the level and the XP number swell along
    // with the bar.
    barObject->AddComponent<XpProgressBarAnimation>();

    // The level number sits on the experience star.
    auto* levelBack = Place<UITexture>(group, "LevelBack", -112, 0, 52, 52, 3);
    // The star spans -138 to -86 and covers the bar's left end at -95; its depth of 3 keeps it in
    // front of the fill, with the level text above it at 4.
    levelBack->SetMainTexture(HudIcons::XpStar());
    auto* level = Text(group, "Level", -112, 0, 44, 26, 4);
    level->gameObject()->AddComponent<LevelLabel>();

    auto* number = CountingNumber(group, "XpNumber", 10, -32, XpLabel::PercentOfScoreLabelAnim);
    // Smaller than the 30 that CountingNumber sets, as this number sits in the narrow space under
    // the bar; the box keeps its height of 38.
    number->SetFontSize(20);
    number->gameObject()->AddComponent<XpLabel>();
}
}  // namespace

GameObject* HudBuilder::Build(Transform* uiParent) {
    // Without a parent the HUD gets a UI root of its own, with a panel and a camera as its child,
    // so it can stand alone in a scene.
    if (!uiParent) {
        auto* root = GameObject::Create("UI Root");
        root->AddComponent<UIRoot>();
        root->AddComponent<UIPanel>();
        GameObject::Create("UI Camera", root->transform())->AddComponent<UICamera>();
        uiParent = root->transform();
    }
    auto* hud = GameObject::Create("Hud", uiParent);
    // Set before the parts are built, since each of them copies its layer from the HUD object.
    hud->SetLayer(uiParent->gameObject()->Layer());
    hud->AddComponent<UIPanel>()->SetDepth(5);
    CoinCounter(hud);
    XpBar(hud);
    GoldCounter(hud);
    Buttons(hud);
    ShakeMeter(hud);
    Watchers(hud);
    return hud;
}

void HudBuilder::RegisterTemplate() {
    // The template fills the object it is given instead of creating one, and leaves that object's
    // layer as it is. Its panel depth and list of parts repeat those in Build, so a part added to
    // one has to be added to the other.
    Templates::Register("Hud", [](GameObject& g) {
        g.AddComponent<UIPanel>()->SetDepth(5);
        CoinCounter(&g);
        XpBar(&g);
        GoldCounter(&g);
        Buttons(&g);
        ShakeMeter(&g);
        Watchers(&g);
    });
}

engine::GameObject* HudBuilder::BuildInRoom() {
    engine::GameObject* hud = Build();
    // The tutorial and the wheel are added once the HUD's objects exist. The caller gets back the
    // HUD object only.
    TutorialContent::AddToRoom();
    WheelContent::AddToRoom();
    return hud;
}
