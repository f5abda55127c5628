/*
 * Lets a test put its own popups behind the real manager: SetUp creates the manager on a fresh
 * engine, Register stores a builder under the kind's name, and Spawn asks the manager for that
 * kind. Register therefore comes before Spawn.
 */
#include "PopupsFixture.h"

#include "game_core/PopupTypeExtensions.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/pool/PoolManager.h"
#include "platform/ui/UIBoxCollider.h"
#include "popups/PopupLayout.h"
#include "popups/PopupTemplates.h"

void PopupsFixture::SetUp() {
    EngineFixture::SetUp();
    PopupTemplates::CreateManager();
    Frames(1);
}

void PopupsFixture::TearDown() { EngineFixture::TearDown(); }

void PopupsFixture::Register(PopupType type, Options options) {
    // Type and options are captured by value because the builder runs later, after Register has
    // returned.
    engine::Templates::Register(PopupTypeExtensions::AsString(type), [type, options](engine::GameObject& root) {
        auto* popup = root.AddComponent<TestPopup>();
        popup->type = type;
        popup->pauseTime = options.pauseTime;
        popup->settings.fullScreen = options.fullScreen;
        engine::GameObject* content = PopupLayout::Frame(root, *popup, {400, 300});
        PopupLayout::CloseButton(content, *popup, {400, 300});
        // Frame builds the view together with its animator, so going without means removing it
        // afterwards.
        if (!options.animator) engine::DestroyImmediate(popup->view->GetComponent<engine::Animator>());
    });
}

bool PopupsFixture::CollidersOn(const AnimatorPopup* popup) {
    auto colliders = popup->gameObject()->GetComponentsInChildren<engine::UIBoxCollider>(true);
    // A popup with no colliders answers false, and so does one with a single disabled collider.
    bool all = !colliders.empty();
    for (auto* c : colliders) all = all && c->Enabled();
    return all;
}

bool PopupsFixture::InPool(const AnimatorPopup* popup) {
    auto* pool = engine::PoolManager::GetPool(PopupsManager::PoolName);
    // False as well when the pool does not exist yet.
    return pool && !pool->IsSpawned(popup->gameObject());
}
