/*
 * Builds the coin, XP and gold counters in code as children of one HUD object. Build creates that
 * object under the given parent, or under a new UI root with its own camera when there is none,
 * while RegisterTemplate fills an object it is handed. Each counter makes its group and plates
 * first, then its animated number, then the components that drive them, because those are given
 * pointers to, or share an object with, what was made before.
 */
#include "screens/HudBuilder.h"

#include <string>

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
#include "screens/CoinAmountSwitcher.h"
#include "screens/CoinAnimation.h"
#include "screens/CoinLabelController.h"
#include "screens/GoldAnimation.h"
#include "screens/GoldLabelController.h"
#include "screens/HudAnimations.h"
#include "screens/LevelLabel.h"
#include "screens/PercentOfScoreLabel.h"
#include "screens/PercentOfScoreLabelAnimator.h"
#include "screens/XpLabel.h"
#include "screens/XpProgressBar.h"
#include "screens/XpProgressBarAnimation.h"

using namespace engine;

namespace {
constexpr const char* kFont = "Fonts/OpenSans/OpenSans-Bold";
const Color kPlate{0.10f, 0.12f, 0.20f, 0.85f};
const Color kCoin{1.0f, 0.80f, 0.20f, 1};
const Color kGold{0.95f, 0.65f, 0.10f, 1};
const Color kXp{0.30f, 0.75f, 1.0f, 1};

template <class W>
W* Place(GameObject* parent, const std::string& name, float x, float y, int w, int h, int depth) {
    auto* go = GameObject::Create(name, parent->transform());
    // The layer is copied from the parent, so the whole HUD follows the layer of its root object.
    go->SetLayer(parent->Layer());
    go->transform()->SetLocalPosition({x, y, 0});
    auto* widget = go->AddComponent<W>();
    widget->SetDimensions(w, h);
    widget->SetDepth(depth);
    return widget;
}

UILabel* Text(GameObject* parent, const std::string& name, float x, float y, int w, int size, int depth) {
    // The box is 8 units taller than the font: size 30 gives a height of 38.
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
    // Starts disabled to match the animator's "Empty" state; the count state switches it on and
    // drives its percent.
    count->SetEnabled(false);
    label->gameObject()->AddComponent<Animator>()->SetController(HudAnimations::CountUp(countState));
    return label;
}

void CoinCounter(GameObject* hud) {
    auto* group = GameObject::Create("Coins", hud->transform());
    group->SetLayer(hud->Layer());
    // The three groups share the row at y 430. This plate ends at x -135 (-200 + 65), one unit
    // before the XP level badge begins at -134, so widening either makes them overlap.
    group->transform()->SetLocalPosition({-200, 430, 0});
    Place<UITexture>(group, "Plate", 0, 0, 130, 56, 1)->SetColor(kPlate);
    Place<UITexture>(group, "Icon", -45, 0, 36, 36, 2)->SetColor(kCoin);
    auto* number = CountingNumber(group, "Number", 15, 0, CoinLabelController::INCREMENT_ANIMATION);
    auto* counter = number->gameObject()->AddComponent<CoinLabelController>();
    counter->anim = number->gameObject()->GetComponent<Animator>();
    counter->percentOfScoreLabel = number->gameObject()->GetComponent<PercentOfScoreLabel>();
    counter->label = number;
    // Comes after the three assignments, so the counter already has its label and animator when it
    // updates.
    counter->UpdateUI();

    auto* bubbleObject = GameObject::Create("AmountBubble", group->transform());
    bubbleObject->SetLayer(group->Layer());
    bubbleObject->transform()->SetLocalPosition({0, -50, 0});
    auto* bubbleText = Text(bubbleObject, "Label", 0, 0, 130, 26, 4);
    bubbleText->SetColor(kCoin);
    // Keeps the bubble unseen until "ShowAmount" fades it in.
    bubbleText->SetAlpha(0);
    // The path must match the name of the text child made above, or the fade has nothing to act
    // on.
    bubbleObject->AddComponent<Animator>()->SetController(HudAnimations::Bubble("Label"));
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
    icon->SetColor(kGold);
    auto* number = CountingNumber(group, "Number", 15, 0, "Count");
    // The counter's reactions to a gold bar added and to a click share the count's animator.
    auto controller = HudAnimations::CountUp("Count");
    // The pulses are added to a fresh controller, which then replaces the one CountingNumber had
    // set. Both are built with the state name "Count", so the count-up works as before.
    HudAnimations::AddPulses(*controller, {GoldLabelController::AddingGoldBarTrigger, GoldAnimation::ClickTrigger});
    number->gameObject()->GetComponent<Animator>()->SetController(controller);
    number->gameObject()->AddComponent<PercentOfScoreLabelAnimator>();
    auto* counter = number->gameObject()->AddComponent<GoldLabelController>();
    // The centre is the icon, not the group: 185 - 55 puts it at x 130 in the HUD.
    counter->Center = icon->transform();
    counter->uiLabel = number;
    counter->percentOfScore = number->gameObject()->GetComponent<PercentOfScoreLabelAnimator>();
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
    fill->SetColor(kXp);
    fill->SetPivot(UIPivot::Left);
    auto* barObject = group;
    auto* bar = barObject->AddComponent<UIProgressBar>();
    bar->foregroundWidget = fill;
    barObject->AddComponent<XpProgressBar>();
    // The bar swells when an XP coin's experience arrives.
    barObject->AddComponent<Animator>()->SetController(HudAnimations::Pulses({XpProgressBarAnimation::AddXpTrigger}));
    barObject->AddComponent<XpProgressBarAnimation>();

    // The badge spans -134 to -90 and so covers the left end of the plate, which begins at -95.
    // Its depth of 3 keeps it above the fill at 2.
    auto* levelBack = Place<UITexture>(group, "LevelBack", -112, 0, 44, 44, 3);
    levelBack->SetColor(kXp);
    auto* level = Text(group, "Level", -112, 0, 44, 26, 4);
    level->gameObject()->AddComponent<LevelLabel>();

    auto* number = CountingNumber(group, "XpNumber", 10, -32, XpLabel::PercentOfScoreLabelAnim);
    // Only the letters shrink: the box keeps the height of 38 it was given for size 30.
    number->SetFontSize(20);
    number->gameObject()->AddComponent<XpLabel>();
}
}  // namespace

GameObject* HudBuilder::Build(Transform* uiParent) {
    if (!uiParent) {
        auto* root = GameObject::Create("UI Root");
        root->AddComponent<UIRoot>();
        root->AddComponent<UIPanel>();
        GameObject::Create("UI Camera", root->transform())->AddComponent<UICamera>();
        uiParent = root->transform();
    }
    auto* hud = GameObject::Create("Hud", uiParent);
    // Must come before the counters are built, since they read the HUD's layer as they are made.
    hud->SetLayer(uiParent->gameObject()->Layer());
    hud->AddComponent<UIPanel>()->SetDepth(5);
    CoinCounter(hud);
    XpBar(hud);
    GoldCounter(hud);
    return hud;
}

void HudBuilder::RegisterTemplate() {
    // The callback only adds content. Unlike Build, it sets no name, parent or layer on the object
    // it receives.
    Templates::Register("Hud", [](GameObject& g) {
        g.AddComponent<UIPanel>()->SetDepth(5);
        CoinCounter(&g);
        XpBar(&g);
        GoldCounter(&g);
    });
}
