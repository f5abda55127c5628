/*
 * Builds the treasure chest popup in code: its pictures, buttons, three clips and the wiring
 * between them. Register stores the builder under the popup type's name; the builder assembles a
 * hidden view and hands its parts to TreasureChest, which plays the clips by name. Clip events go
 * to the TreasureChestView on the animated object and from there to the chest. The amulet icons
 * are painted into an atlas that later calls find again instead of repainting.
 */
#include "screens/collections/TreasureChestContent.h"

#include <cmath>
#include <string>
#include <vector>

#include "game_core/IgnoreTimeScaleAnimation.h"
#include "game_core/PopupTypeExtensions.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Transform.h"
#include "platform/render/Atlas.h"
#include "platform/render/Texture.h"
#include "platform/ui/UIBoxCollider.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "popups/PopupLayout.h"
#include "screens/collections/AmuletInfo.h"
#include "screens/collections/CollectionsLayout.h"
#include "screens/collections/TreasureChest.h"

using namespace engine;
using L = CollectionsLayout;

namespace {
const Color kHeader{0.78f, 0.33f, 0.05f, 1};
const Color kWood{0.55f, 0.32f, 0.14f, 1};
const Color kLid{0.66f, 0.4f, 0.18f, 1};
const Color kBand{0.95f, 0.78f, 0.25f, 1};
// Height where Open leaves the amulet and Collect picks it up; one value for both keeps it from
// jumping between the clips.
constexpr float kAmuletY = 40;

UITexture* Paint(GameObject* parent, const std::string& name, float x, float y, int w, int h, Color color, int depth) {
    auto* t = L::Child(parent, name, x, y)->AddComponent<UITexture>();
    t->SetDimensions(w, h);
    t->SetColor(color);
    t->SetDepth(depth);
    return t;
}

void Scale(AnimationClip& clip, const std::string& path, AnimationCurve curve) {
    clip.SetCurve(path, "Transform", "m_LocalScale.x", curve);
    clip.SetCurve(path, "Transform", "m_LocalScale.y", curve);
}

// "Show" drops the chest in, "Open" lifts the lid and brings the amulet up, "Collect" flies the
// amulet off (the chest bends its path onto the prizes button) and tells when it has landed and
// when the flight is over.
void AddClips(Animation& animation) {
    auto show = std::make_shared<AnimationClip>("Show", 0.35f);
    Scale(*show, "Chest Group", AnimationCurve{{0, 0.2f}, {0.22f, 1.12f}, {0.35f, 1}});
    animation.AddClip(show, show->Name());

    auto open = std::make_shared<AnimationClip>(TreasureChest::OpenClip, 0.6f);
    // Starts at 30, the lid's height in BuildTreasureChest, so the lid rises 65 units without a
    // jump.
    open->SetCurve("Chest Group/Lid", "Transform", "m_LocalPosition.y", AnimationCurve::EaseInOut(0, 30, 0.3f, 95));
    Scale(*open, "Amulet Group/Panel/Amulet", AnimationCurve{{0, 0}, {0.25f, 0}, {0.5f, 1.2f}, {0.6f, 1}});
    open->SetCurve("Amulet Group/Panel/Amulet", "Transform", "m_LocalPosition.y", AnimationCurve::EaseInOut(0.25f, 0, 0.6f, kAmuletY));
    animation.AddClip(open, open->Name());

    // Rests over the chest, then flies; the x (and y) path is bent onto the button at each showing.
    auto collect = std::make_shared<AnimationClip>(TreasureChest::CollectClip, 1.7f);
    // The last key sits at 1.5 s, where the landing event fires. The chest moves that key onto the
    // button's position, so a change to one time needs the same change to the other.
    collect->SetCurve(TreasureChest::AmuletPath, "Transform", TreasureChest::AmuletProperty,
                      AnimationCurve{{0, 0}, {0.8f, 0}, {1.5f, 0}});
    // The height of 420 is where the amulet goes when there is no prizes button to bend the path
    // onto.
    collect->SetCurve(TreasureChest::AmuletPath, "Transform", TreasureChest::AmuletPropertyY,
                      AnimationCurve{{0, kAmuletY}, {0.8f, kAmuletY}, {1.5f, 420}});
    Scale(*collect, TreasureChest::AmuletPath, AnimationCurve{{0, 1}, {0.8f, 1.15f}, {1.5f, 0.6f}, {1.55f, 0}});
    // TreasureChestView listens for these two names, so they must match its handlers. The amulet
    // has shrunk to nothing by 1.55 s, before the second event starts hiding the chest at the
    // clip's end.
    collect->AddEvent({1.5f, "PlayPrizesButtonAnimation"});
    collect->AddEvent({1.7f, "CollectAnimationFinished"});
    animation.AddClip(collect, collect->Name());
}

void BuildTreasureChest(GameObject& root) {
    root.SetLayer(PopupLayout::Layer);
    GameObject* view = L::Child(&root, "View");
    view->AddComponent<UIPanel>()->SetDepth(420);
    auto* animation = view->AddComponent<Animation>();
    animation->SetPlayAutomatically(false);
    AddClips(*animation);
    // The chest pauses game time while it shows and plays Open and Collect through this component.
    view->AddComponent<IgnoreTimeScaleAnimation>();
    auto* relay = view->AddComponent<TreasureChestView>();
    GameObject* content = PopupLayout::Box(*view, {440, 560});

    UILabel* header = L::Text(content, "Header", "TREASURE CHEST", 0, 230, 400, 50, 34, kHeader);
    (void)header;
    GameObject* chest = L::Child(view, "Chest Group", 0, -60);
    UITexture* body = Paint(chest, "Body", 0, -30, 220, 130, kWood, 6);
    Paint(chest, "Band", 0, -30, 40, 130, kBand, 7);
    Paint(chest, "Lid", 0, 30, 236, 60, kLid, 8);
    Paint(chest, "Lock", 0, 10, 30, 34, kBand * 0.8f, 9);
    body->gameObject()->AddComponent<UIBoxCollider>();
    body->autoResizeBoxCollider = true;
    body->ResizeCollider();
    auto* chestButton = body->gameObject()->AddComponent<UIButton>();
    L::Text(content, "Hint", "TAP THE CHEST TO OPEN IT", 0, 185, 380, 36, 22, kHeader);

    GameObject* amuletGroup = L::Child(view, "Amulet Group");
    GameObject* panel = L::Child(amuletGroup, "Panel");
    GameObject* amulet = L::Child(panel, "Amulet");
    auto* sprite = amulet->AddComponent<UISprite>();
    sprite->SetAtlas(TreasureChestContent::AmuletIcons());
    sprite->SetSpriteName(AmuletInfo::AmuletOfPower().Sprite);
    sprite->SetDimensions(96, 96);
    sprite->SetDepth(20);
    // Zero size, as at the start of Open, so the amulet doesn't flash at full size when its group
    // is switched on.
    amulet->transform()->SetLocalScale({0, 0, 1});
    UILabel* title = L::Text(amuletGroup, "Title", "", 0, 130, 400, 44, 30, kHeader, 21);
    UIButton* collect = L::Button(amuletGroup, "CollectButton", "COLLECT", 0, -220, 240, 70, Color::white());
    amuletGroup->SetActive(false);
    // TreasureChest::Show returns at once if the view is active, so the template must start with
    // it off.
    view->SetActive(false);

    auto* popup = root.AddComponent<TreasureChest>();  // last: its creation step finds the view
    popup->ShowAnimation = "Show";
    popup->ChestButton = chestButton;
    popup->CollectButton = collect;
    popup->AmuletSprite = sprite;
    popup->Title = title;
    popup->AmuletGroup = amuletGroup;
    relay->parent = popup;
}
}  // namespace

std::shared_ptr<Atlas> TreasureChestContent::AmuletIcons() {
    if (auto found = Atlas::Find(AmuletAtlas)) return found;
    constexpr int cell = 64;
    const auto& all = AmuletInfo::All();
    const int count = static_cast<int>(all.size());
    const int width = cell * count;
    const Color hues[] = {{0.9f, 0.25f, 0.2f, 1}, {1.0f, 0.82f, 0.25f, 1}, {0.3f, 0.5f, 0.98f, 1}};
    std::vector<uint8_t> px(static_cast<size_t>(width) * cell * 4, 0);
    for (int k = 0; k < count; ++k)
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < cell; ++x) {
                // A cut gem on a gold setting: a diamond with lit upper facets.
                float dx = std::fabs(static_cast<float>(x) - 31.5f), dy = static_cast<float>(y) - 31.5f;
                // Adding the two distances gives a diamond around 31.5, the centre of a 64-pixel
                // cell.
                float d = dx + std::fabs(dy);
                if (d > 30) continue;
                // Beyond 25 lies the gold rim; inside it the hue is brightened on one half and
                // darkened on the other. Hues repeat after the third amulet.
                Color c = d > 25 ? Color{0.95f, 0.78f, 0.3f, 1} : hues[k % 3] * (dy > 0 ? 1.15f : 0.8f);
                if (d < 25 && dx < 6) c = Color::Lerp(c, Color::white(), 0.3f);
                // Cells lie side by side in one image stored row by row, four bytes a pixel: with
                // three amulets a row is 192 pixels, and the second cell begins at byte 256.
                uint8_t* p = &px[(static_cast<size_t>(y) * width + static_cast<size_t>(k * cell + x)) * 4];
                // Clamped because the 1.15 brightening can push a channel above 1, which would not
                // fit a byte.
                p[0] = static_cast<uint8_t>(Mathf::Clamp01(c.r) * 255);
                p[1] = static_cast<uint8_t>(Mathf::Clamp01(c.g) * 255);
                p[2] = static_cast<uint8_t>(Mathf::Clamp01(c.b) * 255);
                // Softens the outline: d = 29 gives 255, d = 30 gives 127.
                p[3] = static_cast<uint8_t>(Mathf::Clamp01(30.5f - d) * 255);
            }
    auto atlas = std::make_shared<Atlas>(AmuletAtlas, std::make_shared<Texture>("amulet-icons", width, cell, std::move(px)));
    for (int k = 0; k < count; ++k)
        atlas->AddSprite(all[static_cast<size_t>(k)].Sprite, {{static_cast<float>(k * cell), 0, cell, cell}, {}});
    Atlas::Register(atlas);
    return atlas;
}

void TreasureChestContent::Register() {
    const std::string name = PopupTypeExtensions::AsString(Tollgrove::Enums::PopupType::TreasureChest);
    // A repeated call leaves the registered builder in place.
    if (!Templates::Exists(name)) Templates::Register(name, BuildTreasureChest);
}
