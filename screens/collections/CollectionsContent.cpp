/*
 * Builds the collections popup, its rows, puzzle views and bundle pictures in code. Register files
 * the builders by name, and each builder receives a root object, adds children and components to
 * it, and hands the references to the component that will drive them. BuildPopup makes the frame,
 * the four header toggles and four empty pages, then passes each page to its own function. Those
 * functions fetch the row, feature and puzzle templates by name, so the parts are registered ahead
 * of the popup. The puzzle picture and the flight animation share one grid of positions and have
 * to be changed together.
 */
#include "screens/collections/CollectionsContent.h"

#include <cmath>
#include <string>
#include <vector>

#include "framework/Atlases.h"
#include "game_core/features/FeatureType.h"
#include "game_core/features/FeatureTypeExtensions.h"
#include "game_core/PopupTypeExtensions.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/bundles/ContentBuilders.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Transform.h"
#include "platform/render/Atlas.h"
#include "platform/render/Texture.h"
#include "platform/ui/tweens/TweenAlpha.h"
#include "platform/ui/UIBoxCollider.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICenterOnChild.h"
#include "platform/ui/UIDragScrollView.h"
#include "platform/ui/UIGrid.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/UIToggle.h"
#include "popups/IconArt.h"
#include "popups/PopupLayout.h"
#include "popups/widgets/PrizePresenterLabel.h"
#include "screens/BundlePictures.h"
#include "screens/collections/AmuletInfo.h"
#include "screens/collections/CollectionsLayout.h"
#include "screens/collections/DetailedView.h"
#include "screens/collections/ImageOfFeature.h"
#include "screens/collections/ItemOfFeature.h"
#include "screens/collections/ItemOfPrize.h"
#include "screens/collections/PieceAnimation.h"
#include "screens/collections/PrizeIcon.h"
#include "screens/collections/PrizeRow.h"
#include "screens/collections/PrizeRows.h"
#include "screens/collections/PuzzleFlyView.h"
#include "screens/collections/PuzzlePieces.h"
#include "screens/collections/PuzzleSplash.h"
#include "screens/collections/PuzzleView.h"
#include "screens/collections/StateFeature.h"
#include "screens/collections/TabPrizes.h"
#include "screens/collections/TabPuzzles.h"
#include "screens/collections/TabTreasure.h"
#include "screens/collections/TabUpgrades.h"
#include "screens/collections/TreasureChestContent.h"
#include "screens/collections/TreasurePrizesPopup.h"

using namespace engine;
using L = CollectionsLayout;

namespace {
// Toggles with the same group number switch each other off. The header tabs and the feature items
// therefore need different numbers; with a shared one, picking a feature would turn off the open
// tab.
constexpr int kTabGroup = 17;
constexpr int kFeatureGroup = 18;
// Register stores the parts under these names and the page functions look them up by the same
// constants.
constexpr const char* kPrizeRow = "CollectionsPrizeRow";
constexpr const char* kTitleRow = "CollectionsTitleRow";
constexpr const char* kFeatureItem = "CollectionsFeatureItem";
constexpr const char* kPuzzleView = "CollectionsPuzzleView";
const Color kInk{0.36f, 0.2f, 0.08f, 1};
const Color kHeader{0.78f, 0.33f, 0.05f, 1};
const Color kGreen{0.4f, 0.8f, 0.3f, 1};
const Color kGrey{0.6f, 0.6f, 0.62f, 1};
// Shared by all four pages, so page coordinates lie 40 lower in the popup's content: a caption at
// 250 on a page is at 210 there.
constexpr float kPageY = -40;

// Makes a soft-edged window of w by h, centred on its own object. The pages add their scroll view
// to that same object, and whatever is placed beneath it is cut off at the window's edges.
UIPanel* ClipPanel(GameObject* parent, const std::string& name, float x, float y, float w, float h, int depth) {
    GameObject* g = L::Child(parent, name, x, y);
    auto* panel = g->AddComponent<UIPanel>();
    panel->SetDepth(depth);
    panel->clipping = UIPanel::Clipping::SoftClip;
    panel->SetBaseClipRegion({0, 0, w, h});
    return panel;
}

// ----- Prizes -----
void BuildPrizeRow(GameObject& root) {
    auto* row = root.AddComponent<ItemOfPrize>();
    GameObject* holder = L::Child(&root, "ObjectOfBundle");
    const char* colours[] = {"Blue", "Green", "Red", "Purple"};
    // The four cells are 110 apart and centred on the row: -165, -55, 55 and 165.
    for (int i = 0; i < 4; ++i) {
        GameObject* cell = L::Child(holder, colours[i], -165.0f + 110.0f * static_cast<float>(i), 8);
        UILabel* count = L::Text(cell, "Count", "0", 22, -26, 50, 30, 22, kInk, 9);
        count->gameObject()->AddComponent<PrizePresenterLabel>();
    }
    row->ObjectOfBundle = holder;
    root.AddComponent<PrizeRow>();
    // A drag needs a collider to start on, and the drag component passes it to the scroll view
    // above. At 84 high it leaves a gap of 4 in the grid's 88 high cells.
    root.AddComponent<UIBoxCollider>()->size = {440, 84, 0};
    root.AddComponent<UIDragScrollView>();
}

void BuildTitleRow(GameObject& root) {
    L::Text(&root, "Title", "", 0, 0, 420, 44, 28, kHeader, 9);
    // Without a collider of its own, a drag begun on a title would not move the list.
    root.AddComponent<UIBoxCollider>()->size = {440, 60, 0};
    root.AddComponent<UIDragScrollView>();
}

// Unlike the other pages, this one is given the Upgrades toggle instead of its own, to go with its
// UPGRADES button.
TabPrizes* PrizesPage(GameObject* page, UIToggle* upgradesHeader) {
    auto* tab = page->AddComponent<TabPrizes>();
    UIPanel* clip = ClipPanel(page, "Scroll View", 0, 30, 450, 560, 110);
    auto* scroll = clip->gameObject()->AddComponent<UIScrollView>();
    scroll->movement = UIScrollView::Movement::Vertical;
    // The window is 560 high, so its top edge is at 280. A first row centred at 240 and 84 high
    // reaches 282, about level with that edge.
    GameObject* gridObject = L::Child(clip->gameObject(), "Grid", 0, 240);
    auto* grid = gridObject->AddComponent<UIGrid>();
    grid->arrangement = UIGrid::Arrangement::Vertical;
    grid->cellHeight = 88;
    grid->cellWidth = 440;
    gridObject->AddComponent<PrizeRows>();
    UILabel* loading = L::Text(gridObject, "Loading", "LOADING...", 0, 0, 300, 40, 26, kInk, 9);
    tab->Grid = grid;
    tab->Loading = loading->gameObject();
    tab->itemTemplate = Templates::Prototype(kPrizeRow);
    tab->titleTemplate = Templates::Prototype(kTitleRow);
    tab->TabUpgradeButton = upgradesHeader;
    tab->UpgradeButton = L::Button(page, "UpgradeButton", "UPGRADES", 0, -300, 220, 64, Color::white());
    return tab;
}

// ----- Puzzles -----
std::shared_ptr<const AnimatorController> PieceController() {
    // Built on the first call and then shared, so the twelve pieces of every picture use one
    // controller. It is const because a change would show in all of them.
    static auto controller = [] {
        auto c = std::make_shared<AnimatorController>();
        auto& layer = c->AddLayer("Base Layer");
        auto clip = std::make_shared<AnimationClip>(PieceAnimation::ShowPuzzle, 0.35f);
        // The piece fades in over 0.35 seconds while it shrinks from 1.4 times its size to 1, as
        // if settling into place.
        clip->SetCurve("", "UIRect", "alpha", AnimationCurve::EaseInOut(0, 0, 0.35f, 1));
        for (const char* axis : {"m_LocalScale.x", "m_LocalScale.y"})
            clip->SetCurve("", "Transform", axis, AnimationCurve{{0, 1.4f}, {0.35f, 1}});
        layer.AddState(PieceAnimation::ShowPuzzle, clip).loop = 0;
        return std::shared_ptr<const AnimatorController>(c);
    }();
    return controller;
}

// A puzzle bundle's picture: twelve pieces, four across and three down.
void BuildPuzzlePicture(GameObject& root, const Json& p) {
    // Set here because object builders are registered directly, without the wrapper in Register
    // that puts the other parts on this layer.
    root.SetLayer(PopupLayout::Layer);
    // A key that is absent gives an empty string, and a picture that is not found is tolerated:
    // the pieces are then tinted below.
    auto picture = BundlePictures::Find(p.value("bundle", std::string()), p.value("picture", std::string()));
    auto* cut = root.AddComponent<PuzzlePieces>();
    GameObject* pieces = L::Child(&root, "Pieces");
    constexpr int across = 4, down = 3, w = 90, h = 80;
    // Counts row by row from the top left. For i = 6 the column is 2 and the row 1, so "Piece7"
    // sits at x = (2 - 1.5) * 90 = 45 and y = 0. FlyController repeats this arithmetic for its
    // landing points.
    for (int i = 0; i < across * down; ++i) {
        int col = i % across, row = i / across;
        GameObject* piece = L::Child(pieces, "Piece" + std::to_string(i + 1), (static_cast<float>(col) - 1.5f) * w,
                                     (1 - static_cast<float>(row)) * h);
        auto* texture = piece->AddComponent<UITexture>();
        // Two units smaller than the cell each way, which leaves a thin seam between neighbouring
        // pieces.
        texture->SetDimensions(w - 2, h - 2);
        texture->SetDepth(12);
        texture->SetMainTexture(picture);
        // Texture rows are measured from the bottom but pieces are counted from the top, hence the
        // subtraction: row 0 starts at 1 - 1/3 = 2/3 and row 2 at 0. Each piece covers a quarter
        // of the width and a third of the height.
        texture->SetUvRect({static_cast<float>(col) / across, 1.0f - static_cast<float>(row + 1) / down, 1.0f / across, 1.0f / down});
        if (!picture) texture->SetColor({0.4f + 0.05f * static_cast<float>(i), 0.5f, 0.8f, 1});
        // Both the object and its animator start off. Activating a piece alone makes it visible
        // without playing its clip; the clip also needs the animator enabled.
        piece->AddComponent<Animator>(PieceController())->SetEnabled(false);
        piece->SetActive(false);
    }
    cut->Pieces = pieces->transform();
}

std::shared_ptr<const AnimatorController> CompleteController() {
    static auto controller = [] {
        auto c = std::make_shared<AnimatorController>();
        auto& layer = c->AddLayer("Base Layer");
        // The first state is the one the animator rests in. No transition leads from it to the
        // complete state, so that one has to be played by name.
        layer.AddState("Idle").length = 1;
        auto clip = std::make_shared<AnimationClip>(PuzzleView::CompleteState, 1.0f);
        // Swells to 1.12, dips to 0.96 and ends at 1, so the picture is left at its true size.
        for (const char* axis : {"m_LocalScale.x", "m_LocalScale.y"})
            clip->SetCurve("", "Transform", axis, AnimationCurve{{0, 1}, {0.3f, 1.12f}, {0.6f, 0.96f}, {1, 1}});
        layer.AddState(PuzzleView::CompleteState, clip).loop = 0;
        return std::shared_ptr<const AnimatorController>(c);
    }();
    return controller;
}

void BuildPuzzleView(GameObject& root) {
    // Starts in the loading look: the picture, the empty message and both titles are switched off,
    // and the view holds a reference to each for switching them later.
    auto* view = root.AddComponent<PuzzleView>();
    L::Plate(&root, "Frame", "frame", 0, 20, 380, 270, {0.85f, 0.8f, 0.7f, 1}, 10);
    UILabel* loading = L::Text(&root, "Loading", "LOADING...", 0, 20, 300, 40, 24, kInk, 11);
    view->Loading = loading->gameObject();
    // Raised by 20 to match the frame. FlyController adds the same 20 to its targets, so moving
    // the picture means changing it there too.
    GameObject* picture = L::Child(&root, "View", 0, 20);
    picture->AddComponent<Animator>(CompleteController());
    picture->SetActive(false);
    view->View = picture;
    UILabel* empty = L::Text(&root, "Empty", "COLLECT PUZZLE PIECES\nON THE TABLE", 0, 20, 340, 70, 20, kInk, 13);
    empty->gameObject()->SetActive(false);
    view->Empty = empty->gameObject();
    // This title and the locked one below share a position, so they would overlap if both were
    // active.
    UILabel* done = L::Text(&root, "TitleComplete", "COMPLETE!", 0, 180, 300, 40, 28, kGreen, 13);
    done->gameObject()->SetActive(false);
    view->TitleComplete = done->gameObject();
    UILabel* locked = L::Text(&root, "TitleLocked", "LOCKED", 0, 180, 300, 40, 28, kGrey, 13);
    locked->gameObject()->SetActive(false);
    view->TitleLocked = locked->gameObject();
    // The reward: coins, gold bars and experience, each shown when the puzzle pays it.
    auto rewardRow = [&](const std::string& name, const std::string& caption, float x, Ref<GameObject>& icon, Ref<UILabel>& label) {
        GameObject* g = L::Child(&root, name, x, -160);
        L::Text(g, "Caption", caption, 0, 16, 120, 26, 18, kInk, 11);
        label = L::Text(g, "Amount", "0", 0, -12, 120, 30, 24, kHeader, 11);
        // The icon reference is the whole group, so switching it off hides the caption and the
        // amount as well.
        icon = g;
    };
    rewardRow("Coins", "COINS", -130, view->IconCoins, view->CoinsLabel);
    rewardRow("Golds", "GOLD BARS", 0, view->IconGoldBar, view->GoldsLabel);
    rewardRow("Xp", "XP", 130, view->IconXp, view->ExpirenceLabel);
    // Covers the view and its reward row, so a swipe begun on any of them scrolls the strip.
    root.AddComponent<UIBoxCollider>()->size = {440, 420, 0};
    root.AddComponent<UIDragScrollView>();
}

std::shared_ptr<const AnimatorController> FlyController() {
    static auto controller = [] {
        auto c = std::make_shared<AnimatorController>();
        auto& layer = c->AddLayer("Base Layer");
        // The resting state has no clip, so nothing flies until a numbered state is played.
        layer.AddState("Empty").length = 0.1f;
        // One state per piece, named by its number from 1. For n = 7 the column is 2 and the row
        // 1, so the flight ends at x = 45 and y = 20 + 0 = 20, the place of "Piece7" in the
        // picture.
        for (int n = 1; n <= 12; ++n) {
            int col = (n - 1) % 4, row = (n - 1) / 4;
            float x = (static_cast<float>(col) - 1.5f) * 90, y = 20 + (1 - static_cast<float>(row)) * 80;
            auto clip = std::make_shared<AnimationClip>(std::to_string(n), 0.6f);
            clip->SetCurve("Piece", "Transform", "m_LocalPosition.x", AnimationCurve::EaseInOut(0, 0, 0.6f, x));
            // Rises from -420 to 60 above the target in the first half and drops onto it in the
            // second.
            clip->SetCurve("Piece", "Transform", "m_LocalPosition.y", AnimationCurve{{0, -420}, {0.3f, y + 60}, {0.6f, y}});
            // The flying piece is built inactive, so without this curve the flight would play
            // unseen.
            clip->SetCurve("Piece", "GameObject", "m_IsActive", AnimationCurve::Constant(0, 0.6f, 1));
            AnimationEvent landed;
            // Set to the clip's full length, so the event comes when the piece has reached its
            // target. A longer flight needs both times changed. The function is matched by its
            // text, so a rename of the receiver must be repeated here.
            landed.time = 0.6f;
            landed.functionName = "ShowPiece";
            clip->AddEvent(landed);
            layer.AddState(std::to_string(n), clip).loop = 0;
        }
        return std::shared_ptr<const AnimatorController>(c);
    }();
    return controller;
}

void BuildPieceAnimation(GameObject& root) {
    auto* animation = root.AddComponent<PieceAnimation>();
    auto* panel = root.AddComponent<UIPanel>();
    // Far above the 110 of the pages' clip panels, so the flight is drawn over the puzzles and is
    // not cut off by their window.
    panel->SetDepth(400);
    GameObject* fly = L::Child(&root, "Fly");
    animation->PuzzleFlyAnimator = fly->AddComponent<Animator>(FlyController());
    // The curves in FlyController find this object by the name "Piece", and its starting height of
    // -420 is where each flight begins.
    UISprite* piece = L::Plate(fly, "Piece", "button", 0, -420, 80, 72, {1, 0.85f, 0.3f, 1}, 30);
    piece->gameObject()->SetActive(false);
    auto* flyView = fly->AddComponent<PuzzleFlyView>();
    flyView->Root = animation;
    flyView->Piece = piece->transform();
    // A sibling of the flight rather than its child, so it can be moved to a landing point without
    // following the piece. Its glow is one depth below the piece and is drawn behind it.
    GameObject* splash = L::Child(&root, "Splash");
    auto* burst = splash->AddComponent<PuzzleSplash>();
    UISprite* glow = L::Plate(splash, "Glow", "close", 0, 0, 120, 120, {1, 0.95f, 0.6f, 0.7f}, 29);
    glow->gameObject()->SetActive(false);
    burst->Child = glow->gameObject();
    animation->PuzzleSplashTransform = splash->transform();
}

TabPuzzles* PuzzlesPage(GameObject* page, UIToggle* header) {
    // The page has two halves: the strip with its arrows, and a message for when puzzles are
    // frozen. The strip is the one left active at first.
    GameObject* active = L::Child(page, "PuzzlesActive");
    GameObject* frozen = L::Child(page, "PuzzlesFrozen");
    auto* tab = page->AddComponent<TabPuzzles>();
    UIPanel* clip = ClipPanel(active, "Scroll View", 0, 0, 450, 600, 110);
    auto* scroll = clip->gameObject()->AddComponent<UIScrollView>();
    scroll->movement = UIScrollView::Movement::Horizontal;
    GameObject* strip = L::Child(clip->gameObject(), "Strip");
    // Centring works among the children of its own object, so the puzzle views have to sit
    // directly beneath the strip, which is why the tab gets it as their parent.
    auto* center = strip->AddComponent<UICenterOnChild>();
    tab->puzzlesParent = strip;
    tab->CenterOnChild = center;
    tab->viewTemplate = Templates::Prototype(kPuzzleView);
    tab->LeftButton = L::Button(active, "Left", "<", -185, -290, 70, 60, Color::white());
    tab->RightButton = L::Button(active, "Right", ">", 185, -290, 70, 60, Color::white());
    tab->PuzzlesActive = active;
    tab->PuzzlesFrozen = frozen;
    tab->PuzzlesFrozenMessage = L::Text(frozen, "Message", "", 0, 0, 400, 120, 30, kInk);
    frozen->SetActive(false);
    tab->TabPuzzleButton = header;
    return tab;
}

// ----- Upgrades -----
std::shared_ptr<const AnimatorController> PulseController(const char* trigger) {
    // Made anew on each call, because the trigger's name differs between users. That one word
    // names the parameter, the clip and the state.
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter(trigger, AnimatorController::ParameterType::Trigger);
    auto& layer = c->AddLayer("Base Layer");
    layer.AddState("Idle").length = 1;
    auto clip = std::make_shared<AnimationClip>(trigger, 0.4f);
    for (const char* axis : {"m_LocalScale.x", "m_LocalScale.y"})
        clip->SetCurve("", "Transform", axis, AnimationCurve{{0, 1}, {0.15f, 1.15f}, {0.4f, 1}});
    // Exit time counts in clip lengths, so 1 means the return to Idle begins after the full 0.4
    // seconds.
    layer.AddState(trigger, clip).AddTransition("Idle").ExitTime(1);
    // Leads from any state, so the trigger does not depend on what is playing.
    layer.AddAnyStateTransition(trigger).When(trigger);
    return c;
}

void BuildFeatureItem(GameObject& root) {
    auto* item = root.AddComponent<ItemOfFeature>();
    // Builds one look of the item and hands its toggle and highlight back through the two
    // references. The locked and unlocked looks get the same parts and differ in tint.
    auto variant = [&](const std::string& name, Color tint, Ref<UIToggle>& toggle, Ref<TweenAlpha>& highlight) {
        GameObject* g = L::Child(&root, name);
        UISprite* back = L::Plate(g, "Back", "frame", 0, 0, 96, 96, tint, 12);
        back->gameObject()->AddComponent<UIBoxCollider>()->size = {96, 96, 0};
        back->gameObject()->AddComponent<UIDragScrollView>();
        auto* t = back->gameObject()->AddComponent<UIToggle>();
        t->group = kFeatureGroup;
        // Pressing the item already chosen does not clear it, so the group does not fall back to
        // having no choice.
        t->optionCanBeNone = false;
        UISprite* ring = L::Plate(g, "Highlight", "button", 0, 0, 104, 104, {1, 0.8f, 0.2f, 0.8f}, 11);
        auto* tween = ring->gameObject()->AddComponent<TweenAlpha>();
        tween->from = 1;
        tween->to = 0.3f;
        tween->style = Tweener::Style::PingPong;
        tween->duration = 0.6f;
        // The ring starts transparent with its tween at rest. Enabling the tween makes it pulse
        // between full and 0.3 alpha; after stopping it, the alpha has to be cleared separately to
        // hide the ring.
        tween->SetEnabled(false);
        ring->SetAlpha(0);
        auto* icon = L::Plate(g, "Icon", "close", 0, 6, 64, 64, Color::white(), 13);
        icon->SetType(UIBasicSprite::Type::Simple);
        icon->gameObject()->AddComponent<ImageOfFeature>();
        toggle = t;
        highlight = tween;
        return g;
    };
    item->UnlockedItem = variant("Unlocked", Color::white(), item->ToggleUnlockedItem, item->tweenAlphaUnlocked);
    GameObject* locked = variant("Locked", kGrey, item->ToggleLockedItem, item->tweenAlphaLocked);
    L::Text(locked, "Lock", "LOCKED", 0, -30, 90, 24, 16, Color::white(), 14);
    // Both looks occupy the same spot, so the item starts with the unlocked one alone.
    locked->SetActive(false);
    item->LockedItem = locked;
    // Placed on the root and not inside a look, so the level and the MAX mark remain when the
    // looks are swapped.
    item->LevelLabel = L::Text(&root, "Level", "1", -32, 32, 36, 28, 20, kHeader, 15);
    UILabel* max = L::Text(&root, "Max", "MAX", 0, 40, 60, 24, 16, kGreen, 15);
    max->gameObject()->SetActive(false);
    item->MaxLabel = max->gameObject();
}

// Builds the texts that the three detail states have in common, at one shared position and hidden,
// so that a single state can be switched on. The tooltip is assigned under if constexpr, so the
// other two state types need no such member in order to compile.
template <class S> S* State(GameObject* parent, const std::string& name, bool locked) {
    GameObject* g = L::Child(parent, name, 0, -60);
    auto* state = g->AddComponent<S>();
    state->ValueOfFeature = L::Text(g, "Value", "", 0, 20, 420, 60, 20, kInk);
    state->Level = L::Text(g, "Level", "", 170, 70, 60, 30, 22, kHeader);
    if constexpr (std::is_same_v<S, StateLocked>) state->LockedTooltip = L::Text(g, "Tooltip", "", 0, -30, 420, 40, 22, kHeader);
    (void)locked;
    g->SetActive(false);
    return state;
}

TabUpgrades* UpgradesPage(GameObject* page, UIToggle* header) {
    auto* tab = page->AddComponent<TabUpgrades>();
    GameObject* registry = L::Child(page, "Atlases");
    // Asking for the icons here also builds and registers their atlas if that has not happened
    // yet.
    registry->AddComponent<Atlases>()->Atlas = {CollectionsContent::FeatureIcons()};
    UIPanel* clip = ClipPanel(page, "Scroll View", 0, 160, 450, 270, 110);
    auto* scroll = clip->gameObject()->AddComponent<UIScrollView>();
    scroll->movement = UIScrollView::Movement::Vertical;
    // With a cell width of 110 and four per line, the columns are at -165, -55, 55 and 165. A
    // fifth feature wraps to the next line, 110 lower.
    GameObject* gridObject = L::Child(clip->gameObject(), "Grid", -165, 80);
    auto* grid = gridObject->AddComponent<UIGrid>();
    grid->arrangement = UIGrid::Arrangement::Horizontal;
    grid->maxPerLine = 4;
    grid->cellWidth = 110;
    grid->cellHeight = 110;
    tab->Grid = grid;
    tab->itemTemplate = Templates::Prototype(kFeatureItem);
    tab->TabUpgradesButton = header;
    UILabel* bottles = L::Text(page, "Bottles", "0", 150, 335, 120, 36, 28, kHeader);
    L::Text(page, "BottlesCaption", "BOTTLES", 40, 335, 120, 30, 20, kInk);
    // The pulse's curves have an empty path and so scale the animator's own object, here the
    // bottle number without its caption.
    bottles->gameObject()->AddComponent<Animator>(PulseController("AddBottle"));
    tab->Bottles = bottles;
    tab->BottlesCounter = bottles->gameObject()->GetComponent<Animator>();

    GameObject* detailObject = L::Child(page, "Detail", 0, -150);
    L::Plate(detailObject, "Back", "frame", 0, 0, 450, 300, {0.96f, 0.9f, 0.78f, 1}, 2);
    auto* detail = detailObject->AddComponent<DetailedView>();
    detail->Image = L::Plate(detailObject, "Image", "close", -170, 90, 72, 72, Color::white(), 9);
    detail->Image->SetType(UIBasicSprite::Type::Simple);
    detail->Title = L::Text(detailObject, "Title", "", 20, 110, 320, 34, 26, kHeader);
    detail->Description = L::Text(detailObject, "Description", "", 20, 60, 330, 60, 18, kInk);
    detail->Level = L::Text(detailObject, "Level", "", 190, 110, 50, 30, 22, kInk);
    detail->StateLocked = State<StateLocked>(detailObject, "StateLocked", true);
    detail->StateUnlocked = State<StateUnlocked>(detailObject, "StateUnlocked", false);
    detail->StateUnlockedMax = State<StateUnlockedMax>(detailObject, "StateUnlockedMax", false);
    // The buttons belong to the unlocked state: a locked or maxed feature shows none.
    GameObject* unlocked = detail->StateUnlocked->gameObject();
    detail->UpgradeButton = L::Button(unlocked, "UpgradeButton", "UPGRADE", -110, -35, 190, 56, Color::white());
    // The price labels are children of their buttons, so they are hidden and moved along with
    // them.
    detail->Price = L::Text(detail->UpgradeButton->gameObject(), "Price", "", 0, -40, 160, 24, 18, kInk, 9);
    detail->BuyButton = L::Button(unlocked, "BuyButton", "BUY", 110, -35, 190, 56, {1, 0.8f, 0.3f, 1});
    detail->realMoneyPriceLabel = L::Text(detail->BuyButton->gameObject(), "Price", "", 0, -40, 160, 24, 18, kInk, 9);
    // Sits on the panel's root, so a level-up pulse scales the whole detail panel, background
    // included.
    detailObject->AddComponent<Animator>(PulseController("LevelUp"));
    detail->animatorCached = detailObject->GetComponent<Animator>();
    tab->detailedView = detail;
    return tab;
}

// ----- Treasure -----
TabTreasure* TreasurePage(GameObject* page, UIToggle* header) {
    auto* tab = page->AddComponent<TabTreasure>();
    tab->TabTreasureButton = header;
    L::Text(page, "Caption", "COLLECT ONE OF EACH AMULET\nAND TRADE THE SET FOR GOLD", 0, 250, 440, 80, 22, kInk);
    // The names, the label references and AmuletInfo::All are matched by index in the order power,
    // light, wisdom. Reordering one of them alone would put a count under the wrong amulet.
    const char* names[] = {"AMULET OF POWER", "AMULET OF LIGHT", "AMULET OF WISDOM"};
    Ref<UILabel>* labels[] = {&tab->amuletOfPowerLabel, &tab->amuletOfLightLabel, &tab->amuletOfWisdomLabel};
    for (int i = 0; i < 3; ++i) {
        GameObject* cell = L::Child(page, "Amulet" + std::to_string(i + 1), -145.0f + 145.0f * static_cast<float>(i), 90);
        UISprite* gem = L::Plate(cell, "Gem", "close", 0, 20, 90, 90, Color::white(), 6);
        gem->SetType(UIBasicSprite::Type::Simple);
        gem->SetAtlas(TreasureChestContent::AmuletIcons());
        gem->SetSpriteName(AmuletInfo::All()[static_cast<size_t>(i)].Sprite);
        L::Text(cell, "Name", names[i], 0, -50, 140, 50, 16, kInk);
        *labels[i] = L::Text(cell, "Count", "0", 0, 20, 60, 40, 32, Color::white(), 9);
        (*labels[i])->SetEffect(UILabel::Effect::Outline, {0.2f, 0.1f, 0.05f, 1}, {1.5f, 1.5f});
    }
    // This message lies over the trade block built next, and both start active. The tab holds a
    // reference to each, so that one can be hidden while the other shows.
    UILabel* none = L::Text(page, "NoReward", "NO COMPLETE SET YET", 0, -100, 400, 40, 26, kGrey);
    tab->NoReward = none->gameObject();
    GameObject* trade = L::Child(page, "TradeInAmulets", 0, -120);
    L::Text(trade, "Worth", "WORTH", -60, 40, 120, 30, 22, kInk);
    tab->CounterOfGold = L::Text(trade, "Gold", "?", 40, 40, 120, 36, 30, kHeader);
    tab->TradeInAmuletButton = L::Button(trade, "TradeIn", "TRADE IN", 0, -40, 240, 70, Color::white());
    tab->TradeInAmulets = trade;
    L::Text(page, "Counter", "", 0, -240, 10, 10, 10, kInk);
    return tab;
}

void BuildPopup(GameObject& root) {
    auto* popup = root.AddComponent<TreasurePrizesPopup>();
    const Vector2 size{500, 860};
    GameObject* content = PopupLayout::Frame(root, *popup, size);
    PopupLayout::CloseButton(content, *popup, size);
    GameObject* header = L::Child(content, "Header", 0, 355);
    struct Page {
        const char* caption;
        Ref<UIToggle>* toggle;
    };
    HeaderButtons& h = popup->buttons;
    // The order sets both the place in the header, from -177 for PRIZES to 177 for TREASURE, and
    // the index in pageObjects used after the loop. The pointers let the loop fill the popup's own
    // button fields.
    Page pages[] = {{"PRIZES", &h.Prizes}, {"PUZZLES", &h.Puzzles}, {"UPGRADES", &h.Upgrades}, {"TREASURE", &h.Treasure}};
    GameObject* pageObjects[4];
    // All toggles are made before any page is filled, because the Prizes page, first in the row,
    // needs the Upgrades toggle, which is third.
    for (int i = 0; i < 4; ++i) {
        UIToggle* toggle = L::Tab(header, pages[i].caption, pages[i].caption, -177.0f + 118.0f * static_cast<float>(i), 0, kTabGroup);
        *pages[i].toggle = toggle;
        GameObject* page = L::Child(content, std::string(pages[i].caption) + "Page", 0, kPageY);
        page->SetActive(false);
        pageObjects[i] = page;
        // The header group shows the page of the toggle that is on.
        toggle->onChange.Add([t = Ref<UIToggle>(toggle), p = Ref<GameObject>(page)] {
            // Held as Refs and tested, so a late call after either object is gone does nothing. A
            // toggle being switched off also reports its change, and that is what hides the page
            // being left.
            if (t && p) p->SetActive(t->Value());
        });
    }
    // No toggle starts on by itself: every showing selects the tab asked for.
    popup->tabPrizes = PrizesPage(pageObjects[0], h.Upgrades.Get());
    popup->tabPuzzles = PuzzlesPage(pageObjects[1], h.Puzzles.Get());
    popup->tabUpgrades = UpgradesPage(pageObjects[2], h.Upgrades.Get());
    popup->tabTreasure = TreasurePage(pageObjects[3], h.Treasure.Get());
}

void BuildPrizeIcon(GameObject& root, const Json& p) {
    // As with the puzzle picture, this builder is registered without the wrapper that sets the
    // layer, so it does so itself.
    root.SetLayer(PopupLayout::Layer);
    auto* icon = root.AddComponent<PrizeIcon>();
    icon->bundleName = p.value("bundle", std::string());
    auto* texture = root.AddComponent<UITexture>();
    texture->SetDimensions(PrizeIcon::Size, PrizeIcon::Size);
    texture->SetDepth(8);
    icon->texture = texture;
    // Shifted left and up from its parent's centre, while the counts in BuildPrizeRow stand to the
    // right and below at 22, -26.
    root.transform()->SetLocalPosition({-18, 8, 0});
}
}  // namespace

// Looks for a registered atlas before building one, so repeated calls share it. Registering the
// new atlas is what lets the next call find it.
std::shared_ptr<Atlas> CollectionsContent::FeatureIcons() {
    if (auto found = Atlas::Find(FeatureAtlas)) return found;
    // The same pictures as the unlock announcement's.
    auto atlas = IconArt::BuildAtlas(FeatureAtlas);
    Atlas::Register(atlas);
    return atlas;
}

// May be called again: each name is checked first, and one already taken keeps its existing
// builder.
void CollectionsContent::Register() {
    // Every part is on the popups' layer from its root down, so the popups' UI camera takes its touches.
    auto add = [](const std::string& name, void (*builder)(GameObject&)) {
        if (!Templates::Exists(name))
            Templates::Register(name, [builder](GameObject& root) {
                // Done before the builder adds any child, so no part is created under a root that
                // is still on another layer.
                root.SetLayer(PopupLayout::Layer);
                builder(root);
            });
    };
    add(kPrizeRow, BuildPrizeRow);
    add(kTitleRow, BuildTitleRow);
    add(kFeatureItem, BuildFeatureItem);
    add(kPuzzleView, BuildPuzzleView);
    add(PieceAnimation::TemplateName, BuildPieceAnimation);
    // The popup's template is named by its popup type's text, not by a constant of this file, so
    // the two cannot drift apart.
    add(PopupTypeExtensions::AsString(Tollgrove::Enums::PopupType::TreasurePrizesPuzzles), BuildPopup);
    TreasureChestContent::Register();
    // The two bundle objects go into a separate registry, whose builders also receive the JSON
    // with the bundle and picture names.
    if (!ContentBuilders::HasObject(PrizeIcon::Builder)) ContentBuilders::RegisterObject(PrizeIcon::Builder, BuildPrizeIcon);
    if (!ContentBuilders::HasObject(PictureBuilder)) ContentBuilders::RegisterObject(PictureBuilder, BuildPuzzlePicture);
}
