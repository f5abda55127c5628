#pragma once
// A UI root (design 540x960 on a 540x960 screen, so one UI unit is one pixel and the root's
// origin is the screen's middle) with a UI camera, plus helpers to build widgets and touch them.
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/ui/UIBoxCollider.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIEventHandler.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UITexture.h"
#include "support/EngineFixture.h"

// Writes down every touch notification it gets.
class TouchRecorder : public engine::Behaviour, public engine::UIEventHandler {
public:
    std::vector<std::string> events;
    engine::Vector2 dragged{};
    engine::GameObject* dropped = nullptr;
    void OnPress(bool p) override { events.push_back(p ? "press" : "release"); }
    void OnClick() override { events.push_back("click"); }
    void OnDoubleClick() override { events.push_back("double"); }
    void OnDragStart() override { events.push_back("dragstart"); }
    void OnDrag(engine::Vector2 d) override { dragged += d; }
    void OnDragEnd() override { events.push_back("dragend"); }
    void OnDrop(engine::GameObject* g) override {
        events.push_back("drop");
        dropped = g;
    }
};

class UiFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Screen::SetSize(540, 960);
        root = engine::GameObject::Create("UI Root");
        root->AddComponent<engine::UIRoot>();
        rootPanel = root->AddComponent<engine::UIPanel>();
        auto* camObject = engine::GameObject::Create("Camera", root->transform());
        camera = camObject->AddComponent<engine::UICamera>();
    }

    engine::UIPanel* AddPanel(const std::string& name, int depth, engine::GameObject* parent = nullptr) {
        auto* go = engine::GameObject::Create(name, (parent ? parent : root)->transform());
        auto* p = go->AddComponent<engine::UIPanel>();
        p->SetDepth(depth);
        return p;
    }

    // A plain rectangle widget at a UI position (pixels from the screen's middle).
    engine::UITexture* AddRect(const std::string& name, engine::GameObject* parent, engine::Vector2 at, int w, int h,
                               int depth = 0, engine::Color color = engine::Color::white()) {
        auto* go = engine::GameObject::Create(name, parent->transform());
        go->transform()->SetLocalPosition({at.x, at.y, 0});
        auto* t = go->AddComponent<engine::UITexture>();
        t->SetDimensions(w, h);
        t->SetDepth(depth);
        t->SetColor(color);
        return t;
    }

    // A touchable rectangle with a recorder.
    TouchRecorder* AddTouchable(const std::string& name, engine::GameObject* parent, engine::Vector2 at, int w, int h,
                                int depth = 0) {
        auto* t = AddRect(name, parent, at, w, h, depth);
        t->gameObject()->AddComponent<engine::UIBoxCollider>();
        t->autoResizeBoxCollider = true;
        t->ResizeCollider();
        return t->gameObject()->AddComponent<TouchRecorder>();
    }

    // Screen pixels of a UI position.
    static engine::Vector2 Screen(engine::Vector2 ui) { return {270 + ui.x, 480 + ui.y}; }

    void Press(engine::Vector2 ui) {
        engine::Input::FeedMouseButton(0, true, Screen(ui));
        Frames(1);
    }
    void MoveTo(engine::Vector2 ui) {
        engine::Input::FeedMouseMove(Screen(ui));
        Frames(1);
    }
    void Release(engine::Vector2 ui) {
        engine::Input::FeedMouseButton(0, false, Screen(ui));
        Frames(1);
    }
    void Tap(engine::Vector2 ui) {
        Press(ui);
        Release(ui);
    }

    engine::GameObject* root = nullptr;
    engine::UIPanel* rootPanel = nullptr;
    engine::UICamera* camera = nullptr;
};
