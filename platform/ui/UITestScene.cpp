/*
 * Builds a small scene of known shapes at known places and returns its UI root. The 3D part comes
 * first: a camera, a light and three primitives. The UI then hangs under one root object, where
 * place() turns each rectangle into a positioned, sized widget. A click on the button changes the
 * label's text, so working input shows up on the screen itself.
 */
#include "platform/ui/UITestScene.h"

#include <memory>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/render/Atlas.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/UIBoxCollider.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"

namespace engine {

namespace {
// A 32x32 frame picture: an 8-pixel dark rim around the fill colour, for nine-slicing.
std::shared_ptr<Atlas> frameAtlas() {
    const int size = 32;
    std::vector<uint8_t> px(size * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The rim is the outer 4 pixels of each side: 0 to 3 and 28 to 31.
            bool rim = x < 4 || y < 4 || x >= size - 4 || y >= size - 4;
            Color c = rim ? Color{0.45f, 0.25f, 0.0f, 1} : UITestScene::kFrameColor;
            uint8_t* p = &px[(y * size + x) * 4];
            // The casts cut the fraction off, so a channel of 0.78 is stored as 198, not 199.
            p[0] = static_cast<uint8_t>(c.r * 255), p[1] = static_cast<uint8_t>(c.g * 255), p[2] = static_cast<uint8_t>(c.b * 255);
            p[3] = 255;
        }
    auto atlas = std::make_shared<Atlas>("UITest", std::make_shared<Texture>("ui-test", size, size, std::move(px)));
    // The borders of 8 take in the 4-pixel rim and 4 pixels of fill, so the middle slice is fill
    // alone.
    atlas->AddSprite("frame", {{0, 0, 32, 32}, {8, 8, 8, 8}});
    return atlas;
}

// Puts the object at the rectangle's centre, which matches the widget's default centre pivot;
// another pivot would shift the picture. kFrame, 400 by 200 from (-200, -400), lands at (0, -300).
template <class W> W* place(GameObject* parent, const char* name, const Rect& r, int depth) {
    auto* go = GameObject::Create(name, parent->transform());
    go->SetLayer(parent->Layer());
    go->transform()->SetLocalPosition({r.center().x, r.center().y, 0});
    auto* w = go->AddComponent<W>();
    w->SetDimensions(static_cast<int>(r.width), static_cast<int>(r.height));
    w->SetDepth(depth);
    return w;
}

void addPrimitive(std::shared_ptr<Mesh> mesh, Color color, Vector3 at) {
    auto material = std::make_shared<Material>();
    material->SetColor(color);
    auto* go = GameObject::Create("primitive");
    go->transform()->SetPosition(at);
    go->AddComponent<MeshRenderer>(std::move(mesh), material);
}
}  // namespace

GameObject* UITestScene::Build() {
    auto* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 2.5f, -7.5f});
    cam->transform()->LookAt({0, 0.4f, 0});
    cam->AddComponent<Camera>()->SetBackgroundColor({0.05f, 0.06f, 0.09f, 1});
    auto* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50, -30, 0});
    sun->AddComponent<Light>(LightType::Directional);
    addPrimitive(Mesh::Box({1, 1, 1}), {0.9f, 0.2f, 0.2f, 1}, {-1.4f, 0.5f, 0});
    addPrimitive(Mesh::Cylinder(0.5f, 1.0f), {0.2f, 0.8f, 0.3f, 1}, {0, 0.5f, 0});
    addPrimitive(Mesh::Sphere(0.5f), {0.25f, 0.4f, 0.95f, 1}, {1.4f, 0.5f, 0});

    auto* root = GameObject::Create("UI Root");
    root->AddComponent<UIRoot>();
    root->AddComponent<UIPanel>();
    GameObject::Create("UI Camera", root->transform())->AddComponent<UICamera>();
    auto* panelObject = GameObject::Create("Panel", root->transform());
    panelObject->AddComponent<UIPanel>()->SetDepth(1);

    // The frame and the label's back can share depth 0 because they don't overlap: one spans y
    // -400 to -200, the other 340 to 420. The label, button and caption take 1, 2 and 3.
    auto* frame = place<UISprite>(panelObject, "Frame", kFrame, 0);
    frame->SetAtlas(frameAtlas());
    frame->SetSpriteName("frame");
    frame->SetType(UIBasicSprite::Type::Sliced);

    place<UITexture>(panelObject, "Label Back", kLabelBack, 0)->SetColor(kLabelBackColor);
    auto* label = place<UILabel>(panelObject, "Label", kLabel, 1);
    label->SetFont("Fonts/OpenSans/OpenSans-Bold");
    label->SetFontSize(44);
    label->SetColor(kTextColor);
    label->SetText("UI TEST");

    auto* button = place<UITexture>(panelObject, "Button", kButton, 2);
    button->SetColor(kButtonColor);
    // place() set the size before there was a collider, so the first fit is made by hand; after
    // that the flag refits it whenever the size changes.
    button->gameObject()->AddComponent<UIBoxCollider>();
    button->autoResizeBoxCollider = true;
    button->ResizeCollider();
    auto* ui = button->gameObject()->AddComponent<UIButton>();
    // The caption hangs under the button, so its rectangle is measured from the button's centre.
    auto* caption = place<UILabel>(button->gameObject(), "Caption", {-60, -25, 120, 50}, 3);
    caption->SetFontSize(32);
    caption->SetColor(Color::black());
    caption->SetText("OK");
    // The handler keeps a Ref and checks it on each click, so a label that is gone by then is left
    // alone.
    Ref<UILabel> text(label);
    ui->onClick.Add([text] {
        if (auto* l = text.Get()) l->SetText("CLICKED");
    });
    return root;
}

}  // namespace engine
