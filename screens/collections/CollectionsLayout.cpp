/*
 * Builds the widgets of a popup as child objects of a given parent. Child creates the bare object,
 * and Text and Plate hang one label or sprite on it. Button and Tab stack those into something
 * clickable: a plate with a collider, a caption on top, then the button or toggle component on the
 * plate's own object. Nothing is kept here, so the caller wires up the returned component.
 */
#include "screens/collections/CollectionsLayout.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UIBoxCollider.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIToggle.h"
#include "popups/PopupLayout.h"

using namespace engine;

// The layer is taken from the parent at creation, so the parent needs its layer set before
// children are added. The position is local to the parent, with z at 0.
GameObject* CollectionsLayout::Child(GameObject* parent, const std::string& name, float x, float y) {
    GameObject* g = GameObject::Create(name, parent->transform());
    g->SetLayer(parent->Layer());
    g->transform()->SetLocalPosition({x, y, 0});
    return g;
}

UILabel* CollectionsLayout::Text(GameObject* parent, const std::string& name, const std::string& text, float x, float y, int width,
                                 int height, int fontSize, Color color, int depth) {
    auto* label = Child(parent, name, x, y)->AddComponent<UILabel>();
    label->SetDimensions(width, height);
    label->SetDepth(depth);
    label->SetFont("Fonts/OpenSans/OpenSans-Bold");
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetAlignment(UILabel::Alignment::Center);
    label->SetText(text);
    return label;
}

UISprite* CollectionsLayout::Plate(GameObject* parent, const std::string& name, const std::string& sprite, float x, float y, int width,
                                   int height, Color tint, int depth) {
    auto* s = Child(parent, name, x, y)->AddComponent<UISprite>();
    s->SetDimensions(width, height);
    s->SetDepth(depth);
    s->SetAtlas(PopupLayout::GetAtlas());
    s->SetSpriteName(sprite);
    s->SetType(UIBasicSprite::Type::Sliced);
    s->SetColor(tint);
    return s;
}

UIButton* CollectionsLayout::Button(GameObject* parent, const std::string& name, const std::string& caption, float x, float y,
                                    int width, int height, Color tint) {
    // The plate sits at depth 5 and its caption at 6, which keeps the text in front.
    UISprite* back = Plate(parent, name, "button", x, y, width, height, tint, 5);
    // The collider is added before ResizeCollider runs, so that there is a box to fit to the
    // plate.
    back->gameObject()->AddComponent<UIBoxCollider>();
    back->autoResizeBoxCollider = true;
    back->ResizeCollider();
    // The caption leaves a margin of 6 at the sides and 4 above and below. A 200 by 64 button gets
    // a 188 by 56 caption in size 28; at height 60 or less the size is 22.
    Text(back->gameObject(), "Caption", caption, 0, 0, width - 12, height - 8, height > 60 ? 28 : 22, Color::white(), 6);
    return back->gameObject()->AddComponent<UIButton>();
}

UIToggle* CollectionsLayout::Tab(GameObject* parent, const std::string& name, const std::string& caption, float x, float y, int group) {
    UISprite* back = Plate(parent, name, "button", x, y, 112, 60, {0.55f, 0.5f, 0.45f, 1}, 5);
    back->gameObject()->AddComponent<UIBoxCollider>();
    back->autoResizeBoxCollider = true;
    back->ResizeCollider();
    // The bright plate covers the dull one at the same size and stays under the caption, hence
    // depths 5, 6 and 7. The toggle gets it as activeSprite.
    UISprite* on = Plate(back->gameObject(), "On", "button", 0, 0, 112, 60, {1, 0.75f, 0.25f, 1}, 6);
    Text(back->gameObject(), "Caption", caption, 0, 0, 104, 50, 18, Color::white(), 7);
    auto* toggle = back->gameObject()->AddComponent<UIToggle>();
    toggle->group = group;
    toggle->activeSprite = on;
    toggle->instantTween = true;
    return toggle;
}
