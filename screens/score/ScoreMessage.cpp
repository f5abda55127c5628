/*
 * Carries a flying message from its setup to its return to the pool. The watcher sets the entity,
 * the copy and the position, then shows it; the clip later calls StartTween and RiseEvent.
 * arrived_ is cleared on each show, so the hide can tell whether the arrival still has to be made
 * up for. The copy's renderers, switched off in SetAdjuster, are switched on again before the copy
 * is given up.
 */
#include "screens/score/ScoreMessage.h"

#include "game_core/table/prizes/AdjusterPrize.h"
#include "game_core/table/coins/Gift.h"
#include "platform/pool/PoolManager.h"
#include "platform/render/Material.h"
#include "platform/render/RendererComponent.h"
#include "platform/ui/tweens/TweenPosition.h"
#include "platform/ui/UITexture.h"
#include "popups/PopupsManager.h"
#include "screens/score/ScoreMessages.h"

void ScoreMessage::OnCreated() {
    Message::OnCreated();
    adjuster_ = GetComponent<Tollgrove::Modifier::AdjusterScorePrize>();
    tweenPosition_ = GetComponent<engine::TweenPosition>();
}

void ScoreMessage::Show() {
    arrived_ = false;
    Message::Show();
}

void ScoreMessage::InitPosition(int positionZ) {
    ScoreMessages* anchors = PopupsManager::GetScoreMessages();
    engine::Transform* center = anchors ? anchors->Center.Get() : nullptr;
    if (center) transform()->SetParent(center, false);
    // positionZ counts towards the negative side: 5 puts the message at z -5.
    transform()->SetLocalPosition({0, 0, -static_cast<float>(positionZ)});
    transform()->SetLocalScale({1, 1, 1});
}

void ScoreMessage::StartTween() {
    engine::Vector3 p = transform()->LocalPosition();
    // Only a message pushed back, say to z 300, has a way to come forward; one at 0 or below
    // stays.
    if (p.z <= 0) return;
    float duration = tweenPosition_ ? tweenPosition_->duration : 0.2f;
    engine::TweenPosition::Begin(gameObject(), duration, {p.x, p.y, 0});
}

Tollgrove::Entity::Gift* ScoreMessage::Entity() const { return entity_.Get(); }

void ScoreMessage::SetEntity(Tollgrove::Entity::Gift* entity) { entity_ = entity; }

// The copy is held still on the popup layer; the HUD shows it as the icon in its colour, so the
// copy's own mesh stays hidden while it travels.
void ScoreMessage::SetAdjuster(Tollgrove::Modifier::AdjusterScorePrize* adjuster) {
    adjuster_ = adjuster;
    if (!adjuster) return;
    for (auto* r : adjuster->gameObject()->GetComponentsInChildren<engine::RendererComponent>(true)) {
        // With several renderers, the last one that has a first material decides the icon's
        // colour.
        if (auto* i = icon.Get(); i && !r->SharedMaterials().empty() && r->SharedMaterials().front())
            i->SetColor(r->SharedMaterials().front()->GetColor());
        r->SetEnabled(false);
    }
}

void ScoreMessage::HideAnimationFinished() {
    if (!arrived_) HiddenBeforeArrival();
    arrived_ = true;
    if (auto* adjuster = adjuster_.Get()) {
        for (auto* r : adjuster->gameObject()->GetComponentsInChildren<engine::RendererComponent>(true)) r->SetEnabled(true);
        adjuster->Deinitialization();
    }
    adjuster_ = nullptr;
    gameObject()->SetActive(false);
    if (engine::SpawnPool* pool = engine::PoolManager::GetPool(PopupsManager::PoolName)) {
        // Moved under the pool's own group first, so that it no longer hangs on the Center anchor.
        transform()->SetParent(pool->group(), false);
        pool->Despawn(gameObject());
    }
}
