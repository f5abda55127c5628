/*
 * Builds the object trees of the reward and greeting popups in code and registers one builder per
 * popup type. A builder adds the popup component to the root, makes a content frame, places texts,
 * icons and buttons in it, and stores references to them in the popup's fields. The popup classes
 * later work through those fields, so a field left unset here means a part the popup cannot reach.
 * Helpers share the parts that repeat, such as the reward rows, the out-of-currency layout and the
 * short animations.
 */
#include "popups/rewards/RewardPopupTemplates.h"

#include <functional>
#include <string>

#include "framework/Atlases.h"
#include "game_core/PopupTypeExtensions.h"
#include "platform/anim/AnimationClip.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/ui/UIGrid.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "popups/AdjusterWidthPopup.h"
#include "popups/greetings/DailyBonusPopup.h"
#include "popups/greetings/DayView.h"
#include "popups/rewards/DoubleYourRewardPopup.h"
#include "popups/greetings/FeatureUnlockedPopup.h"
#include "popups/greetings/LevelUnlockedPopup.h"
#include "popups/greetings/LevelUpPopup.h"
#include "popups/rewards/OutOfCoins.h"
#include "popups/rewards/OutOfGoldBars.h"
#include "popups/greetings/PrizeSetCompletePopup.h"
#include "popups/PopupLayout.h"
#include "popups/rewards/RewardOfVideo.h"
#include "popups/bridges/AnimatedFillSprite.h"
#include "popups/bridges/AnimatedFillTexture.h"
#include "popups/bridges/AnimatedPanelClip.h"
#include "popups/bridges/AnimatedPanelClipY.h"
#include "popups/bridges/WidgetAlphaAnimation.h"
#include "store/PurchaseConfirmationPopup.h"
#include "popups/rewards/SecretBoxPopup.h"
#include "popups/greetings/WelcomePopup.h"

using namespace engine;
using Tollgrove::Enums::PopupType;

namespace {
const Color kInk{0.36f, 0.2f, 0.08f, 1};
const Color kHeader{0.78f, 0.33f, 0.05f, 1};
// Also the step by which the reward frame grows per row, so that frame and grid stay in line.
constexpr float kCellWidth = 130;

void Add(PopupType type, std::function<void(GameObject&)> builder) {
    // The text form of the type is the key of the template, so whoever asks for the template must
    // use the same conversion.
    Templates::Register(PopupTypeExtensions::AsString(type), std::move(builder));
}

// The rows open from the middle outwards as the popup shows: a clip region driven by its clip.
void RevealRows(GameObject& grid, float width, float height) {
    // The grid gets a panel of its own so that the clipping touches the rows and leaves the rest
    // of the popup alone.
    auto* panel = grid.AddComponent<UIPanel>();
    panel->SetDepth(101);
    panel->clipping = UIPanel::Clipping::SoftClip;
    // The region is given as centre and size, so it opens evenly to both sides of the grid's
    // origin.
    panel->SetBaseClipRegion({0, 0, width, height});
    grid.AddComponent<AnimatedPanelClip>();
    auto clip = std::make_shared<AnimationClip>("RevealRows", 0.35f);
    // The empty path means the animated object itself, and the component and field are found by
    // name, so renaming either one must be matched here.
    clip->SetCurve("", "AnimatedPanelClip", "clipX", AnimationCurve::EaseInOut(0, 0, 0.35f, width));
    PopupLayout::Play(grid, clip, false);
}

// A ray of light that sweeps round behind the new level and fades.
void Rays(GameObject* content, Vector3 at) {
    // The box is shifted by half of its 220 size to centre it on the point: for (0, 100) it runs
    // from -110 to 110 across and from -10 to 210 up.
    UISprite* rays = PopupLayout::Icon(content, "Rays", "XP", {at.x - 110, at.y - 110, 220, 220});
    rays->SetDepth(2);
    rays->SetColor({1, 0.9f, 0.5f, 0.6f});
    rays->SetType(UIBasicSprite::Type::Filled);
    rays->SetFillDirection(UIBasicSprite::FillDirection::Radial360);
    // These two components carry the values that the clip's curves write, so they must be on the
    // same object that plays the clip.
    rays->gameObject()->AddComponent<AnimatedFillSprite>();
    rays->gameObject()->AddComponent<WidgetAlphaAnimation>();
    auto clip = std::make_shared<AnimationClip>("Rays", 1.6f);
    // The fill goes from nothing to the full circle in 1.2 seconds.
    clip->SetCurve("", "AnimatedFillSprite", "fillAmount", AnimationCurve::EaseInOut(0, 0, 1.2f, 1));
    // Alpha holds the 0.6 of the sprite's own colour until the sweep is complete, then falls to 0
    // over the last 0.4 seconds.
    clip->SetCurve("", "WidgetAlphaAnimation", "alpha", AnimationCurve{{0, 0.6f}, {1.2f, 0.6f}, {1.6f, 0}});
    PopupLayout::Play(*rays->gameObject(), clip, true);
}

// The cell of today glows round its edge.
void TodayGlow(GameObject* today, Rect box) {
    // A child of the today state, so it is seen just while that state is switched on.
    auto* glow = GameObject::Create("Glow", today->transform());
    glow->SetLayer(PopupLayout::Layer);
    auto* texture = glow->AddComponent<UITexture>();
    // Only the size is taken from the box, not its position. That fits because the box passed in,
    // from -50 to 50 and from -60 to 60, is centred on the cell.
    texture->SetDimensions(static_cast<int>(box.width), static_cast<int>(box.height));
    texture->SetDepth(3);  // over the cell, under its icon and texts
    texture->SetColor({1, 1, 0.8f, 0.3f});  // a light wedge sweeping round the cell
    texture->SetType(UIBasicSprite::Type::Filled);
    texture->SetFillDirection(UIBasicSprite::FillDirection::Radial360);
    glow->AddComponent<AnimatedFillTexture>();
    auto clip = std::make_shared<AnimationClip>("TodayGlow", 1.5f);
    // One full turn takes a second, and the complete wedge then stays for another half second.
    clip->SetCurve("", "AnimatedFillTexture", "fillAmount", AnimationCurve{{0, 0}, {1.0f, 1}, {1.5f, 1}});
    PopupLayout::Play(*glow, clip, true);
}

// What was earned away unrolls downwards as the popup shows.
void RevealDownwards(GameObject& group, Rect region) {
    auto* panel = group.AddComponent<UIPanel>();
    panel->SetDepth(101);
    panel->clipping = UIPanel::Clipping::SoftClip;
    // Turns a rectangle given by its corner into centre and size: {-230, 10, 460, 190} becomes
    // centre (0, 105) with the same size.
    panel->SetBaseClipRegion({region.center().x, region.center().y, region.width, region.height});
    group.AddComponent<AnimatedPanelClipY>();
    auto clip = std::make_shared<AnimationClip>("RevealEarned", 0.4f);
    // Height alone is animated, from 0 to that of the region; the width is open from the start.
    clip->SetCurve("", "AnimatedPanelClipY", "clipY", AnimationCurve::EaseInOut(0, 0, 0.4f, region.height));
    PopupLayout::Play(group, clip, false);
}

// The three reward rows in a grid over a frame whose width follows the rows shown.
void RewardRows(GameObject& root, GameObject* content, RewardAnimatorPopup& popup, float y) {
    auto* widths = root.AddComponent<AdjusterWidthPopup>();
    // Widths for one, two and three rows: 180, 310 and 440. Each further row adds one grid cell.
    widths->RewardOne = 180;
    widths->RewardTwo = 180 + static_cast<int>(kCellWidth);
    widths->RewardThree = 180 + static_cast<int>(2 * kCellWidth);
    widths->Duration = 0.2f;
    // Built at the three-row width, from -220 to 220, and centred on y; the popup's adjuster works
    // on this sprite.
    popup.MainFrame = PopupLayout::Sprite(content, "RewardFrame", "frame", {-widths->RewardThree / 2.0f, y - 80, 
                                          static_cast<float>(widths->RewardThree), 160}, 2);

    auto* gridObject = GameObject::Create("Grid", content->transform());
    gridObject->SetLayer(PopupLayout::Layer);
    gridObject->transform()->SetLocalPosition({0, y, 0});
    auto* grid = gridObject->AddComponent<UIGrid>();
    // Horizontal with a centre pivot, so the cells are laid out around the middle of the frame
    // when there are fewer than three.
    grid->arrangement = UIGrid::Arrangement::Horizontal;
    grid->pivot = UIPivot::Center;
    grid->cellWidth = kCellWidth;
    grid->cellHeight = 140;
    popup.grid = grid;
    // The clip region is 430 by 170: three cells of 130 plus 40 to spare, and a little higher than
    // the frame's 160, so that the fully open region does not cut the rows.
    RevealRows(*gridObject, 3 * kCellWidth + 40, 170);

    struct Row {
        const char* name;
        const char* sprite;
        // Points at the popup's own field, so the loop below can fill three different fields with
        // the same code.
        Ref<GameObject>* target;
    };
    for (Row row : {Row{"Coins", "coin", &popup.CoinsObj}, Row{"Golds", "goldbar", &popup.GoldsObj},
                    Row{"Boosts", RewardAnimatorPopup::XP, &popup.BoostsObj}}) {
        auto* cell = GameObject::Create(row.name, gridObject->transform());
        cell->SetLayer(PopupLayout::Layer);
        UISprite* icon = PopupLayout::Icon(cell, "Icon", row.sprite, {-32, -4, 64, 64});
        // This is the label that the popup looks up as the first one in the cell, so another label
        // placed before it would receive the number instead. The 124 width stays within the cell
        // of 130.
        PopupLayout::Text(cell, "Amount", "0", {-62, -56, 124, 44}, 32, kInk, true);
        *row.target = cell;
        // The icons of coins and gold bars are fixed; this one is kept because SetReward changes
        // its sprite between experience and the booster.
        if (row.target == &popup.BoostsObj) popup.BoostSprite = icon;
    }
}
// Shop and video buttons; the video button's two looks sit behind it.
template <class P> void OutOfCurrency(GameObject& root, const char* header, const char* message, const char* shopCaption) {
    // The type must offer the fields of OutOfCurrencyPopup, which this function fills.
    auto* popup = root.AddComponent<P>();
    const Vector2 size{480, 520};
    GameObject* content = PopupLayout::Frame(root, *popup, size);
    PopupLayout::Text(content, "Header", header, {-210, 170, 420, 60}, 40, kHeader, true);
    PopupLayout::Text(content, "Message", message, {-200, 50, 400, 100}, 26, kInk);
    // The shop button spans -60 to 20 in height and the video button -170 to -90, which leaves a
    // gap of 30 between them.
    popup->ShopButton = PopupLayout::Button(content, "ShopButton", shopCaption, {-130, -60, 260, 80});
    popup->VideoButton = PopupLayout::Button(content, "VideoButton", "FREE VIDEO", {-130, -170, 260, 80});
    GameObject* video = popup->VideoButton->gameObject();
    // Both looks are children of the button, so they move with it and can be switched without
    // touching its click handling.
    popup->videoButtonEnabled =
        PopupLayout::Icon(video, "Enabled", "XP", {-120, -20, 40, 40})->gameObject();  // a lit lamp: a video is waiting
    popup->videoButtonDisabled = PopupLayout::Text(video, "Disabled", "not now", {-125, -38, 250, 24}, 18, Color::white())->gameObject();
    // Just a starting state: the popup sets both looks again at each showing.
    popup->videoButtonDisabled->SetActive(false);
    PopupLayout::CloseButton(content, *popup, size);
}

// A header, the rows and a Collect button that is the popup's only way out.
template <class P> void CollectPopup(GameObject& root, const char* header) {
    // The type must be a reward popup with a CollectButton field, since the rows and the button
    // are stored in it.
    auto* popup = root.AddComponent<P>();
    popup->pauseTime = true;
    // Height 460 gives -230 to 230. Inside it the header spans 150 to 210, the row frame -60 to
    // 100 and the button -200 to -120, so moving one part needs a check against its neighbours.
    const Vector2 size{480, 460};
    GameObject* content = PopupLayout::Frame(root, *popup, size);
    PopupLayout::Text(content, "Header", header, {-210, 150, 420, 60}, 42, kHeader, true);
    RewardRows(root, content, *popup, 20);
    popup->CollectButton = PopupLayout::Button(content, "CollectButton", "COLLECT", {-120, -200, 240, 80});
}
}  // namespace

// The builders capture nothing and work on the root they are given, so they stay valid after this
// method returns.
void RewardPopupTemplates::Register() {
    Add(PopupType::LevelUp, [](GameObject& root) {
        auto* popup = root.AddComponent<LevelUpPopup>();
        popup->pauseTime = true;
        const Vector2 size{480, 560};
        GameObject* content = PopupLayout::Frame(root, *popup, size);
        PopupLayout::UseRowStates(*popup);
        PopupLayout::Text(content, "Header", "LEVEL UP!", {-210, 200, 420, 60}, 44, kHeader, true);
        PopupLayout::Text(content, "Caption", "YOU REACHED LEVEL", {-210, 140, 420, 40}, 24, kInk);
        // Centred on the same point as the level number, whose box of 60 to 140 also has its
        // middle at 100.
        Rays(content, {0, 100, 0});
        // The 2 is a placeholder, kept reachable through the Level field.
        popup->Level = PopupLayout::Text(content, "Level", "2", {-100, 60, 200, 80}, 64, kHeader, true);
        // Around -50 the row frame spans -130 to 30, between the level number above and the
        // button, which ends at -170.
        RewardRows(root, content, *popup, -50);
        popup->CollectButton = PopupLayout::Button(content, "CollectButton", "COLLECT", {-120, -250, 240, 80});
    });
    Add(PopupType::PurchaseConfirmation, [](GameObject& root) {
        auto* popup = root.AddComponent<PurchaseConfirmationPopup>();
        const Vector2 size{480, 460};
        GameObject* content = PopupLayout::Frame(root, *popup, size);
        PopupLayout::Text(content, "Header", "THANK YOU!", {-210, 150, 420, 60}, 42, kHeader, true);
        PopupLayout::Text(content, "Caption", "Your purchase:", {-200, 100, 400, 40}, 26, kInk);
        RewardRows(root, content, *popup, 0);
        // The collect button is stored as the close button, so a tap on it takes the popup's
        // closing path. No separate close button is made here.
        popup->closeButton = PopupLayout::Button(content, "CollectButton", "COLLECT", {-120, -200, 240, 80});
    });
    Add(PopupType::DoubleYourReward, [](GameObject& root) {
        auto* popup = root.AddComponent<DoubleYourRewardPopup>();
        const Vector2 size{460, 420};
        GameObject* content = PopupLayout::Frame(root, *popup, size);
        PopupLayout::Text(content, "Header", "DOUBLE IT!", {-200, 120, 400, 60}, 40, kHeader, true);
        PopupLayout::Text(content, "Message", "Watch a video and your\nlevel reward is doubled.", {-190, 0, 380, 100}, 26, kInk);
        // The popup attaches the click handler in its Start, so the field must be set before then.
        popup->watchVideoButton = PopupLayout::Button(content, "WatchVideoButton", "WATCH VIDEO", {-130, -160, 260, 80});
        // Closing is the way to decline: the popup then reports Finished with false.
        PopupLayout::CloseButton(content, *popup, size);
    });
    // This popup and the next share one layout and differ in their class and texts.
    Add(PopupType::OutOfCoins, [](GameObject& root) {
        OutOfCurrency<OutOfCoins>(root, "OUT OF COINS", "New coins come by themselves,\nor get some right now.", "SHOP");
    });
    Add(PopupType::OutOfGoldBars, [](GameObject& root) {
        OutOfCurrency<OutOfGoldBars>(root, "NOT ENOUGH GOLD", "Get more gold bars in the shop\nor for a video.", "SHOP");
    });
    Add(PopupType::Welcome, [](GameObject& root) {
        auto* popup = root.AddComponent<WelcomePopup>();
        const Vector2 size{480, 600};
        GameObject* content = PopupLayout::Frame(root, *popup, size);
        PopupLayout::Text(content, "Header", "WELCOME BACK!", {-210, 220, 420, 60}, 42, kHeader, true);
        // Caption, coin and number hang under one object, so they can be switched together and
        // clipped by one panel.
        auto* earned = GameObject::Create("Earned", content->transform());
        earned->SetLayer(PopupLayout::Layer);
        PopupLayout::Text(earned, "Caption", "While you were away you earned", {-210, 140, 420, 40}, 24, kInk);
        PopupLayout::Icon(earned, "Coin", "coin", {-110, 50, 64, 64});
        popup->CoinsCounterLabel = PopupLayout::Text(earned, "Coins", "0", {-40, 50, 200, 64}, 52, kHeader, true);
        popup->earnedMessage = earned;
        // The region spans 10 to 200 in height, enough for the caption, which reaches 180, and the
        // coin, which starts at 50.
        RevealDownwards(*earned, {-230, 10, 460, 190});
        // Its box, 60 to 170, lies over the earned group, so the two messages would overlap if
        // both were on. Neither is switched off here.
        auto* full = PopupLayout::Text(content, "LimitReached", "Your coins are at the\nregeneration limit!", {-210, 60, 420, 110}, 28, kInk);
        popup->regenLimitReachedMessage = full->gameObject();
        popup->ShowTipButton = PopupLayout::Button(content, "ShowTipButton", "HOW COINS COME", {-150, -60, 300, 70});
        popup->ShopButton = PopupLayout::Button(content, "ShopButton", "SHOP", {-120, -170, 240, 80});
        // Takes exactly the same box as the shop button, so just one of the two should be on at a
        // time; the template leaves both on.
        popup->WatchVideoButton = PopupLayout::Button(content, "WatchVideoButton", "FREE COINS", {-120, -170, 240, 80});
        // A child of the video button, so it disappears with it. The text stays empty until the
        // popup has one to show.
        popup->FreeCoinsLabel = PopupLayout::Text(popup->WatchVideoButton->gameObject(), "FreeCoins", "", {-110, -38, 220, 24},
                                                  18, Color::white());
        PopupLayout::CloseButton(content, *popup, size);
    });
    Add(PopupType::DailyBonus, [](GameObject& root) {
        auto* popup = root.AddComponent<DailyBonusPopup>();
        const Vector2 size{500, 640};
        GameObject* content = PopupLayout::Frame(root, *popup, size);
        PopupLayout::Text(content, "Header", "DAILY BONUS", {-220, 240, 440, 60}, 42, kHeader, true);
        PopupLayout::Text(content, "Caption", "Come back every day for more!", {-220, 190, 440, 40}, 24, kInk);
        // Seven cells: four on the first row, three below.
        for (int i = 0; i < 7; ++i) {
            // Cells are 110 apart: the first row runs -165, -55, 55, 165 and the second -110, 0,
            // 110, so both are centred. The rows are 130 apart for cells 120 high, which leaves a
            // gap of 10.
            float x = i < 4 ? -165 + i * 110.0f : -110 + (i - 4) * 110.0f, y = i < 4 ? 90 : -40;
            auto* cellObject = GameObject::Create("Day" + std::to_string(i + 1), content->transform());
            cellObject->SetLayer(PopupLayout::Layer);
            cellObject->transform()->SetLocalPosition({x, y, 0});
            auto* cell = cellObject->AddComponent<DayView>();
            const Rect box{-50, -60, 100, 120};
            // The three states fill the same box at the same depth, so one at a time should be on.
            // A new cell starts as locked.
            cell->lockedState = PopupLayout::Sprite(cellObject, "Locked", "frame", box, 2)->gameObject();
            cell->todayState = PopupLayout::Sprite(cellObject, "Today", "button", box, 2)->gameObject();
            cell->unlockedState = PopupLayout::Sprite(cellObject, "Unlocked", "buttonRed", box, 2)->gameObject();
            TodayGlow(cell->todayState.Get(), box);
            cell->todayState->SetActive(false);
            cell->unlockedState->SetActive(false);
            PopupLayout::Text(cellObject, "Day", "DAY " + std::to_string(i + 1), {-48, 28, 96, 28}, 18, kInk, true);
            // The three icons lie on top of each other and are left on here; the cell keeps a
            // reference to each so that they can be switched one by one.
            cell->coinsIcon = PopupLayout::Icon(cellObject, "Coins", "coin", {-24, -20, 48, 48})->gameObject();
            cell->goldBarsIcon = PopupLayout::Icon(cellObject, "GoldBars", "goldbar", {-24, -20, 48, 48})->gameObject();
            cell->spinsIcon = PopupLayout::Icon(cellObject, "Spins", "spin", {-24, -20, 48, 48})->gameObject();
            cell->amountLabel = PopupLayout::Text(cellObject, "Amount", "0", {-48, -58, 96, 30}, 22, kInk, true);
            // Added in day order, so index 0 is day 1 and index 6 is day 7.
            popup->days.emplace_back(cell);
        }
        // The button's top at -160 stays clear of the lower cells, which end at -100.
        popup->collectButton = PopupLayout::Button(content, "CollectButton", "COLLECT", {-120, -240, 240, 80});
        PopupLayout::CloseButton(content, *popup, size);
    });
    Add(PopupType::LevelUnlocked, [](GameObject& root) {
        auto* popup = root.AddComponent<LevelUnlockedPopup>();
        const Vector2 size{480, 600};
        GameObject* content = PopupLayout::Frame(root, *popup, size);
        PopupLayout::Text(content, "Header", "NEW ROOM!", {-210, 220, 420, 60}, 44, kHeader, true);
        // An empty holder for a picture that is not part of the template.
        auto* picture = GameObject::Create("Splash", content->transform());
        picture->SetLayer(PopupLayout::Layer);
        picture->transform()->SetLocalPosition({0, 40, 0});
        popup->spriteParent = picture;
        // Its box is centred at height 40, the same as the picture holder, so the text stands
        // where the picture belongs.
        popup->loading = PopupLayout::Text(content, "Loading", "Loading...", {-200, 20, 400, 40}, 26, kInk)->gameObject();
        popup->playNow = PopupLayout::Button(content, "PlayNow", "PLAY NOW", {-130, -230, 260, 80});
        // The caption was made along with the button, so its label is fetched from the button's
        // children.
        popup->buttonLabel = popup->playNow->gameObject()->GetComponentInChildren<UILabel>(true);
        PopupLayout::CloseButton(content, *popup, size);
    });
    Add(PopupType::FeatureUnlocked, [](GameObject& root) {
        auto* popup = root.AddComponent<FeatureUnlockedPopup>();
        root.AddComponent<Atlases>();
        const Vector2 size{480, 520};
        GameObject* content = PopupLayout::Frame(root, *popup, size);
        PopupLayout::Text(content, "Header", "UNLOCKED!", {-210, 180, 420, 60}, 44, kHeader, true);
        auto* feature = PopupLayout::Icon(content, "FeatureSprite", "Walls", {-64, 10, 128, 128});
        // The sprite and its object are kept separately: one to change the image, the other to
        // switch the whole picture.
        popup->FeatureSprite = feature;
        popup->FeaturePicture = feature->gameObject();
        // Shares the box of the feature picture, so it starts switched off and just one of them is
        // seen.
        popup->PuzzlePicture = PopupLayout::Icon(content, "PuzzlePicture", "prize-icon", {-64, 10, 128, 128})->gameObject();
        popup->PuzzlePicture->SetActive(false);
        popup->Description = PopupLayout::Text(content, "Description", "", {-200, -150, 400, 130}, 26, kInk);
        PopupLayout::CloseButton(content, *popup, size);
    });
    Add(PopupType::PrizeSetComplete, [](GameObject& root) {
        auto* popup = root.AddComponent<PrizeSetCompletePopup>();
        const Vector2 size{480, 560};
        GameObject* content = PopupLayout::Frame(root, *popup, size);
        PopupLayout::Text(content, "Header", "SET COMPLETE!", {-210, 200, 420, 60}, 42, kHeader, true);
        auto* prizes = GameObject::Create("Prizes", content->transform());
        prizes->SetLayer(PopupLayout::Layer);
        // The prizes start hidden while the loading text is on; both are centred at height 60, so
        // one can take the place of the other.
        prizes->SetActive(false);
        popup->Prizes = prizes;
        // The order fixes the places from left to right: blue at -165, green at -55, red at 55 and
        // purple at 165. Pointers to the fields let the loop store each holder directly in the
        // popup.
        Ref<GameObject>* parents[] = {&popup->Blue, &popup->Green, &popup->Red, &popup->Purple};
        for (int i = 0; i < 4; ++i) {
            auto* parent = GameObject::Create("Colour" + std::to_string(i), prizes->transform());
            parent->SetLayer(PopupLayout::Layer);
            parent->transform()->SetLocalPosition({-165 + i * 110.0f, 60, 0});
            *parents[i] = parent;
        }
        popup->Loading = PopupLayout::Text(content, "Loading", "Loading...", {-200, 40, 400, 40}, 26, kInk)->gameObject();
        // From here down the parts are stacked without overlap: the icon from -90 to -26, the
        // bottle text from -150 to -110 and the button from -250 to -170.
        popup->Icon = PopupLayout::Icon(content, "Icon", "XP", {-32, -90, 64, 64});
        PopupLayout::Text(content, "Bottle", "+1 magic bottle", {-200, -150, 400, 40}, 24, kInk);
        popup->UpgradeButton = PopupLayout::Button(content, "UpgradeButton", "UPGRADE", {-120, -250, 240, 80});
        PopupLayout::CloseButton(content, *popup, size);
    });
    // The last two popups use the same collect layout and differ in their class and header.
    Add(PopupType::SecretBoxPopup, [](GameObject& root) { CollectPopup<SecretBoxPopup>(root, "SECRET BOX"); });
    Add(PopupType::RewardOfVideo, [](GameObject& root) { CollectPopup<RewardOfVideo>(root, "YOUR REWARD"); });
}
