/*
 * Registers builders that fill an empty root object with the content of a message, score popup or
 * boosts popup. Register only stores them under their names; a builder runs later, when a copy of
 * its template is made. Message and score popup builders share one shape: a "View" child holds the
 * panel and animation and starts inactive, while the root holds the component that is given
 * pointers into it. Clips and controllers kept in static locals are shared between copies, so a
 * change to one shows in all of them; the potion builds its own clips for each copy.
 */
#include "screens/ScreenTemplates.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/AnimationCurves.h"
#include "framework/EnumNames.h"
#include "game_core/IgnoreTimeScaleAnimation.h"
#include "game_core/features/ScoreMagicPotion.h"
#include "game_core/catalog/Sort.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/ui/UiAnimatedProperties.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/ui/tweens/AnimatedAlpha.h"
#include "platform/ui/tweens/TweenPosition.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UITexture.h"
#include "popups/PopupLayout.h"
#include "screens/boosts/BoostProduct.h"
#include "screens/boosts/BoostsPopup.h"
#include "screens/boosts/GoldBarBoostProduct.h"
#include "screens/hud/HudIcons.h"
#include "screens/score/ScoreGoldMessage.h"
#include "screens/score/ScoreLeftXpPopup.h"
#include "screens/score/ScoreMessageView.h"
#include "screens/score/ScorePopupView.h"
#include "screens/score/ScorePrizeMessage.h"
#include "screens/score/ScoreRightPopup.h"
#include "screens/score/ScoreRightPopupView.h"
#include "screens/score/ScoreRightPopupWatcher.h"

using namespace engine;
using Tollgrove::Enums::Sort;

namespace {
constexpr int kLayer = PopupLayout::Layer;
const Color kPlate{0.10f, 0.12f, 0.20f, 0.9f};
const Color kInk{0.36f, 0.2f, 0.08f, 1};

GameObject* Child(GameObject* parent, const std::string& name, Vector3 at = {}) {
    auto* go = GameObject::Create(name, parent->transform());
    go->SetLayer(kLayer);
    go->transform()->SetLocalPosition(at);
    return go;
}

// A box of a colour, or a picture tinted by it.
UITexture* Box(GameObject* parent, const std::string& name, Vector3 at, int w, int h, Color color, int depth,
               std::shared_ptr<Texture> picture = nullptr) {
    auto* t = Child(parent, name, at)->AddComponent<UITexture>();
    t->SetDimensions(w, h);
    t->SetColor(color);
    t->SetDepth(depth);
    if (picture) t->SetMainTexture(std::move(picture));
    return t;
}

UILabel* Caption(GameObject* parent, const std::string& name, Vector3 at, int size, Color color, int depth) {
    auto* label = Child(parent, name, at)->AddComponent<UILabel>();
    label->SetFont("Fonts/OpenSans/OpenSans-Bold");
    label->SetFontSize(size);
    label->SetDimensions(260, size + 10);
    label->SetColor(color);
    label->SetDepth(depth);
    return label;
}

// The flight clip of one message template, shared by all its copies: the copy pops up over the
// table, waits, then flies along the shared curve (bent onto the button by the first message)
// and shrinks as it lands. Events: StartTween when it has popped up, SendEvent at the landing.
std::shared_ptr<AnimationClip> FlightClip(const std::string& name) {
    AnimationCurve flight;
    // The check for an empty curve matters: the landing time below is read from the last key, so
    // there must be at least one.
    if (auto* curves = AnimationCurves::Instance(); curves && curves->Curve && !curves->Curve->Empty())
        flight = *curves->Curve;
    else
        flight = AnimationCurve{{0, 0}, {0.6f, 0}, {1.3f, 300}};
    // Everything after the pop-up is timed from the curve's last key, so a longer curve moves the
    // shrink, the landing event and the clip's end together. The fallback curve lands at 1.3 s,
    // which gives a clip of 1.45 s.
    float land = flight.Keys().back().time;
    auto clip = std::make_shared<AnimationClip>(name, land + 0.15f);
    clip->SetCurve("Container/Coin", "Transform", "m_LocalPosition.x", flight);
    // Both axes use the same curve, so until it is bent the path is a straight diagonal; the
    // fallback ends at (300, 300).
    clip->SetCurve("Container/Coin", "Transform", "m_LocalPosition.y", flight);
    // The keys stay in order only if the landing comes later than 0.35 s. The coin overshoots to
    // 1.25, settles at 1, eases to 0.8 in flight and is gone 0.15 s after landing.
    AnimationCurve scale{{0, 0}, {0.2f, 1.25f}, {0.35f, 1}, {land, 0.8f}, {land + 0.15f, 0}};
    clip->SetCurve("Container/Coin", "Transform", "m_LocalScale.x", scale);
    clip->SetCurve("Container/Coin", "Transform", "m_LocalScale.y", scale);
    clip->AddEvent({0.35f, "StartTween"});
    clip->AddEvent({land, "SendEvent", "Arrived"});
    return clip;
}

// The icon is the picture tinted by the colour, until the copy's own colour tints it.
template <class M>
void MessageTemplate(const std::string& name, std::shared_ptr<Texture> picture, Color color, int w, int h) {
    // Captured by value, because the builder runs long after this call has returned. The
    // registered template also keeps the picture alive.
    Templates::Register(name, [=](GameObject& root) {
        // There is one static for each message class M, not for each name. The four prize colours
        // and the puzzle piece therefore share a single clip, named after whichever of them is
        // made first. It is built with the first copy, so the shared curve is read then and not at
        // registration.
        static std::shared_ptr<AnimationClip> clip = FlightClip("Show" + name);  // bent once, for every copy
        root.SetLayer(kLayer);
        auto* view = Child(&root, "View");
        // Above the left and right score popups at 55, below the potion at 450.
        view->AddComponent<UIPanel>()->SetDepth(60);
        auto* animation = view->AddComponent<Animation>();
        animation->SetPlayAutomatically(false);
        animation->AddClip(clip, clip->Name());
        view->AddComponent<IgnoreTimeScaleAnimation>();
        view->AddComponent<ScoreMessageView>();
        auto* container = Child(view, "Container");
        auto* coin = Child(container, "Coin");
        // Matches the clip's first scale key, so the coin does not flash at full size before the
        // animation takes over.
        coin->transform()->SetLocalScale({0, 0, 1});
        auto* icon = Box(coin, "Icon", {}, w, h, color, 2, picture);
        auto* holder = Child(coin, "Holder");
        view->SetActive(false);
        auto* tween = root.AddComponent<TweenPosition>();
        tween->duration = 0.25f;
        // Off at first, so a new copy does not start sliding as soon as it is made.
        tween->SetEnabled(false);
        auto* message = root.AddComponent<M>();
        // Taken from the clip and not from the template's name, since the two differ when several
        // templates share the clip.
        message->ShowAnimation = clip->Name();
        message->holder = holder->transform();
        message->icon = icon;
    });
}

// The magic potion of a completed prize set. "ScoreMagicPotion" flies it from the screen's centre
// to the prizes button (the potion bends the path onto the button) and says so at the landing;
// "FlyMagicPotion" drops it from the centre into the upgrades tab's bottle counter. The clips are
// each copy's own, since the potion bends them.
void PotionTemplate(GameObject& root) {
    root.SetLayer(kLayer);
    auto* view = Child(&root, "View");
    view->AddComponent<UIPanel>()->SetDepth(450);  // over the collections popup
    auto* animation = view->AddComponent<Animation>();
    animation->SetPlayAutomatically(false);
    auto toButton = FlightClip(ScoreMagicPotion::SCORE_MAGIC_POTION_ANIM);
    std::vector<AnimationEvent> events = toButton->Events();
    // FlightClip marks the landing with "Arrived"; the potion's own name replaces it here, and the
    // "StartTween" event is left as it was. The list is edited as a copy, so it has to be set back
    // on the clip.
    for (AnimationEvent& e : events)
        if (e.functionName == "SendEvent") e.stringParameter = ScoreMagicPotion::SCORE_MAGIC_POTION_ANIM;
    toButton->SetEvents(std::move(events));
    animation->AddClip(toButton, toButton->Name());
    // From the score messages' centre (0, -180 on the screen) to the tab's bottles (150, 295).
    auto intoTab = std::make_shared<AnimationClip>("FlyMagicPotion", 1.1f);
    intoTab->SetCurve("Container/Coin", "Transform", "m_LocalPosition.x", AnimationCurve{{0, 0}, {0.4f, 0}, {1.0f, 150}});
    // Curve values are offsets from the starting point, so the climb is 295 + 180 = 475. The
    // potion first rises 40 in place, then moves sideways and up together from 0.4 s.
    intoTab->SetCurve("Container/Coin", "Transform", "m_LocalPosition.y", AnimationCurve{{0, 0}, {0.4f, 40}, {1.0f, 475}});
    // The last 0.1 s shrinks the potion away after it lands at 1.0 s, which is why the clip runs
    // to 1.1 s.
    AnimationCurve pop{{0, 0}, {0.2f, 1.3f}, {0.35f, 1}, {1.0f, 0.7f}, {1.1f, 0}};
    intoTab->SetCurve("Container/Coin", "Transform", "m_LocalScale.x", pop);
    intoTab->SetCurve("Container/Coin", "Transform", "m_LocalScale.y", pop);
    // Both clips raise SendEvent, each with its own string, so the receiver can tell which flight
    // has landed.
    intoTab->AddEvent({1.0f, "SendEvent", "FlyMagicPotion"});
    animation->AddClip(intoTab, intoTab->Name());
    view->AddComponent<IgnoreTimeScaleAnimation>();
    view->AddComponent<ScoreMessageView>();
    auto* container = Child(view, "Container");
    auto* coin = Child(container, "Coin");
    coin->transform()->SetLocalScale({0, 0, 1});
    // The bottle is drawn as two pictures under the coin, so they move and scale as one. Only the
    // body is handed over as the icon.
    auto* icon = Box(coin, "Icon", {0, -6, 0}, 40, 44, Color::white(), 2, HudIcons::PotionBody());
    Box(coin, "Neck", {0, 22, 0}, 16, 16, Color::white(), 3, HudIcons::PotionNeck());
    auto* holder = Child(coin, "Holder");
    view->SetActive(false);
    auto* tween = root.AddComponent<TweenPosition>();
    tween->duration = 0.25f;
    tween->SetEnabled(false);
    auto* potion = root.AddComponent<ScoreMagicPotion>();
    potion->holder = holder->transform();
    potion->icon = icon;
}

// The left popups' animator: "Show" pops the plate in and holds it (its event delivers an XP
// coin's experience), "Hide" fades it out.
std::shared_ptr<AnimatorController> LeftController() {
    static std::shared_ptr<AnimatorController> c = [] {
        // Runs before the clips that animate the panel's alpha; StepController animates only
        // Transform and does without it.
        UiAnimatedProperties::Register();
        auto show = std::make_shared<AnimationClip>("Show", 1.1f);
        // The pop is over by 0.35 s. The remaining keys hold the plate at full size, and the
        // length of this hold decides how long the popup can be read.
        AnimationCurve pop{{0, 0.2f}, {0.2f, 1.15f}, {0.35f, 1}, {1.1f, 1}};
        show->SetCurve("", "Transform", "m_LocalScale.x", pop);
        show->SetCurve("", "Transform", "m_LocalScale.y", pop);
        // Alpha is held at 1 throughout, so a copy that "Hide" had faded to 0 is visible when it
        // is shown again.
        show->SetCurve("", "UIPanel", "alpha", AnimationCurve::Constant(0, 1.1f, 1));
        show->AddEvent({0.6f, "RiseEvent"});
        auto hide = std::make_shared<AnimationClip>("Hide", 0.3f);
        hide->SetCurve("", "UIPanel", "alpha", AnimationCurve::Linear(0, 1, 0.3f, 0));
        auto controller = std::make_shared<AnimatorController>();
        auto& base = controller->AddLayer("Base Layer");
        base.AddState("Show", show).loop = 0;
        base.AddState("Hide", hide).loop = 0;
        return controller;
    }();
    return c;
}

// P needs view and caption fields and SetAnimator. The popup is returned so that a caller can add
// to it, as the XP registration does.
template <class P> P* LeftTemplate(GameObject& root, Sort) {
    root.SetLayer(kLayer);
    auto* view = Child(&root, "View");
    view->AddComponent<UIPanel>()->SetDepth(55);
    auto* animator = view->AddComponent<Animator>(LeftController());
    view->AddComponent<ScorePopupView>();
    Box(view, "Plate", {}, 150, 64, kPlate, 1);
    auto* caption = Caption(view, "Caption", {0, 12, 0}, 22, Color::white(), 2);
    view->SetActive(false);
    auto* popup = root.AddComponent<P>();
    popup->view = view;
    popup->SetAnimator(animator);
    popup->caption = caption;
    return popup;
}

// The combo popup: four views, each popping in; the popup fades out on layer 1.
std::shared_ptr<AnimatorController> RightController() {
    static std::shared_ptr<AnimatorController> c = [] {
        UiAnimatedProperties::Register();
        auto show = std::make_shared<AnimationClip>("Show", 0.2f);
        show->SetCurve("", "UIPanel", "alpha", AnimationCurve::Linear(0, 0, 0.2f, 1));
        auto hide = std::make_shared<AnimationClip>("Hide", 0.3f);
        hide->SetCurve("", "UIPanel", "alpha", AnimationCurve::Linear(0, 1, 0.3f, 0));
        auto controller = std::make_shared<AnimatorController>();
        controller->AddLayer("Base Layer").AddState("Show", show).loop = 0;
        auto& hiding = controller->AddLayer("Hiding");
        // "Empty" has no clip, so this layer leaves the alpha to the base layer until "Hide" is
        // played. Added second, the layer has index 1.
        hiding.AddState("Empty").length = 0.1f;
        hiding.AddState("Hide", hide).loop = 0;
        return controller;
    }();
    return c;
}

// The empty path means the object that carries the animator, so each step scales by itself while
// the view above it fades through RightController.
std::shared_ptr<AnimatorController> StepController() {
    static std::shared_ptr<AnimatorController> c = [] {
        auto pop = std::make_shared<AnimationClip>("Show", 0.25f);
        AnimationCurve s{{0, 0.3f}, {0.15f, 1.2f}, {0.25f, 1}};
        pop->SetCurve("", "Transform", "m_LocalScale.x", s);
        pop->SetCurve("", "Transform", "m_LocalScale.y", s);
        auto controller = std::make_shared<AnimatorController>();
        controller->AddLayer("Base Layer").AddState("Show", pop).loop = 0;
        return controller;
    }();
    return c;
}

void RightTemplate(GameObject& root) {
    root.SetLayer(kLayer);
    auto* view = Child(&root, "View");
    view->AddComponent<UIPanel>()->SetDepth(55);
    auto* animator = view->AddComponent<Animator>(RightController());
    view->AddComponent<ScoreRightPopupView>();
    auto* anchor = view->AddComponent<AnimatedAlpha>();
    // The order must match the four view pointers assigned at the end: the first caption belongs
    // to SingleView, the last to AttackView.
    const char* captions[] = {"COIN!", "DOUBLE!", "TRIPLE!", "COIN ATTACK!"};
    Animator* steps[4];
    for (int i = 0; i < 4; ++i) {
        // The sum '1' + i is an int, so the cast turns it back into a character: i = 0 gives
        // "View1" and i = 3 gives "View4".
        auto* step = Child(view, std::string("View") + char('1' + i));
        Box(step, "Plate", {}, 170, 56, kPlate, 1);
        // Green falls by 0.15 a step, from 0.85 to 0.40, so the captions go from yellow towards
        // red as the combo grows.
        Caption(step, "Caption", {0, 0, 0}, 24, Color{1.0f, 0.85f - 0.15f * i, 0.2f, 1}, 2)->SetText(captions[i]);
        steps[i] = step->AddComponent<Animator>(StepController());
        // Every step starts hidden, so showing the view alone brings up no caption.
        step->SetActive(false);
    }
    view->SetActive(false);
    auto* popup = root.AddComponent<ScoreRightPopup>();
    popup->view = view;
    popup->SetAnimator(animator);
    popup->SingleView = steps[0];
    popup->DoubleView = steps[1];
    popup->TripleView = steps[2];
    popup->AttackView = steps[3];
    popup->Anchor = anchor;
}

// The boosts popup: one row per boost for sale, and the gold-bar row that opens the shop.
void BoostsTemplate(GameObject& root) {
    // The popup component is added first because the frame and the close button are both built
    // with a reference to it.
    auto* popup = root.AddComponent<BoostsPopup>();
    const Vector2 size{460, 640};
    GameObject* content = PopupLayout::Frame(root, *popup, size);
    PopupLayout::Text(content, "Header", "BOOSTS", {-200, 230, 400, 60}, 40, Color{0.78f, 0.33f, 0.05f, 1}, true);
    struct Row {
        const char* category;
        Sort sort;
        const char* title;
    };
    const Row rows[] = {{"Coin", Sort::MegaCoin, "Mega coin"},
                        {"Coin", Sort::Shower, "Coin shower"},
                        {"Coin", Sort::Walls, "Walls"},
                        {"PuzzlePiece", Sort::None, "Puzzle piece"},
                        {"Coin", Sort::MegaThrongle, "Big pusher"}};
    float y = 150;
    for (const Row& r : rows) {
        auto* row = Child(content, std::string("Boost") + std::string(EnumText::Of(r.sort)), {0, y, 0});
        PopupLayout::Text(row, "Title", r.title, {-200, -25, 200, 50}, 26, kInk, true);
        auto* active = Child(row, "Active");
        auto* buy = PopupLayout::Button(active, "Buy", "0", {30, -35, 170, 70});
        // "Active" and "Frozen" sit at the same place in the row, and the level text overlaps the
        // buy button, so the two are meant to be shown in turn.
        auto* frozen = Child(row, "Frozen");
        auto* level = PopupLayout::Text(frozen, "Level", "", {0, -25, 200, 50}, 24, kInk);
        auto* product = row->AddComponent<BoostProduct>();
        product->Category = r.category;
        product->Sort = r.sort;
        product->Active = active;
        product->Frozen = frozen;
        product->Button = buy;
        // The argument true includes inactive objects in the search, so the label is found
        // whatever the button's state.
        product->ButtonLabel = buy->gameObject()->GetComponentInChildren<UILabel>(true);
        product->FrozenLevel = level;
        // Five rows run from 150 down to -190 and leave -275 for the gold-bar row. One more row
        // would push that to -360, past half of the frame's height of 640.
        y -= 85;
    }
    auto* goldRow = Child(content, "BoostGoldBars", {0, y, 0});
    PopupLayout::Text(goldRow, "Title", "Gold bars", {-200, -25, 200, 50}, 26, kInk, true);
    auto* shop = PopupLayout::Button(goldRow, "Shop", "SHOP", {30, -35, 170, 70});
    auto* gold = goldRow->AddComponent<GoldBarBoostProduct>();
    gold->Button = shop;
    PopupLayout::CloseButton(content, *popup, size);
}
}  // namespace

void ScreenTemplates::Register() {
    // One name stands for the whole set: if it is registered, a repeated call does nothing. The
    // name must stay among those registered below.
    if (Templates::Exists("ScoreGoldBarPopup")) return;
    MessageTemplate<ScoreGoldMessage>("ScoreGoldBarPopup", HudIcons::GoldBar(), Color::white(), 56, 28);
    const std::pair<const char*, Color> prizes[] = {{"ScorePrizePopupRed", {0.9f, 0.2f, 0.2f, 1}},
                                                    {"ScorePrizePopupBlue", {0.2f, 0.45f, 0.95f, 1}},
                                                    {"ScorePrizePopupGreen", {0.2f, 0.8f, 0.35f, 1}},
                                                    {"ScorePrizePopupPurple", {0.65f, 0.3f, 0.9f, 1}}};
    for (const auto& [name, color] : prizes) MessageTemplate<ScorePrizeMessage>(name, HudIcons::PrizeGem(), color, 48, 48);
    MessageTemplate<ScorePrizeMessage>("ScorePuzzlePiecePopup", HudIcons::PuzzlePiece(), {0.95f, 0.6f, 0.2f, 1}, 48, 48);
    // The template's name is the text of the coin's sort, so code that holds a Sort can work out
    // which popup to ask for.
    for (Sort sort : {Sort::Walls, Sort::Shower, Sort::Silver, Sort::MegaThrongle, Sort::MegaCoin, Sort::Gift, Sort::BonusWheel})
        Templates::Register(std::string(EnumText::Of(sort)), [sort](GameObject& root) { LeftTemplate<ScoreLeftPopup>(root, sort); });
    Templates::Register(std::string(EnumText::Of(Sort::XP)), [](GameObject& root) {
        auto* popup = LeftTemplate<ScoreLeftXpPopup>(root, Sort::XP);
        // A second line under the caption: 12 and -14 put the two 26 units apart on the 64-high
        // plate. It needs popup->view, which LeftTemplate has set by now.
        popup->XP = Caption(popup->view.Get(), "Experience", {0, -14, 0}, 22, Color{0.45f, 0.85f, 1.0f, 1}, 2);
    });
    Templates::Register(ScoreRightPopupWatcher::SCORE_RIGHT_POPUP, RightTemplate);
    Templates::Register(ScoreMagicPotion::SCORE_MAGIC_POTION_ANIM, PotionTemplate);
    Templates::Register(std::string(EnumText::Of(Tollgrove::Enums::PopupType::Boosts)), BoostsTemplate);
}
