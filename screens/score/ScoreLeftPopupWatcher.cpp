/*
 * Turns special coins reported by the collector into popups at the left anchor. GotObject stores
 * the coin and calls CreatePopup; SpawnPopup and Skipped read it from entity_. Popups come from
 * the shared pool, and a failed spawn returns null.
 */
#include "screens/score/ScoreLeftPopupWatcher.h"

#include "framework/Utiltity/EventUtility.h"
#include "framework/EnumNames.h"
#include "game_core/catalog/SortUtility.h"
#include "game_core/table/Collector.h"
#include "game_core/table/coins/Gift.h"
#include "platform/core/Log.h"
#include "platform/pool/PoolManager.h"
#include "platform/ui/tweens/TweenPosition.h"
#include "popups/PopupsManager.h"
#include "screens/score/ScoreLeftXpPopup.h"
#include "screens/score/ScoreMessages.h"

using Tollgrove::Enums::Sort;

void ScoreLeftPopupWatcher::Start() {
    subscriptions += Tollgrove::Manager::Collector::OnGotObject.Subscribe(
        [this](Tollgrove::Manager::Collector*, Tollgrove::Entity::Gift* gift) { GotObject(gift); });
}

void ScoreLeftPopupWatcher::GotObject(Tollgrove::Entity::Gift* gift) {
    if (!gift || !SortUtility::IsSpecialCoin(gift->Sort)) return;
    entity_ = gift;
    CreatePopup();
}

AnimatorPopup* ScoreLeftPopupWatcher::SpawnPopup() {
    Tollgrove::Entity::Gift* gift = entity_.Get();
    engine::SpawnPool* pool = engine::PoolManager::GetPool(PopupsManager::PoolName);
    ScoreMessages* anchors = PopupsManager::GetScoreMessages();
    if (!gift || !pool || !anchors) return nullptr;
    // The pool is asked by the coin kind's enum name, so a kind needs a template under exactly
    // that name.
    std::string name(EnumText::Of(gift->Sort));
    engine::Transform* t = pool->Spawn(name);
    auto* popup = t ? t->gameObject()->GetComponent<ScoreLeftPopup>() : nullptr;
    if (!popup) {
        engine::Log::Error("No score popup template \"" + name + "\"");
        // Something was spawned but carries no ScoreLeftPopup, so it goes back to the pool instead
        // of staying out.
        if (t) pool->Despawn(t);
        return nullptr;
    }
    popup->SetSpecialCoin(gift);
    popup->ChangeParent(anchors->Left.Get(), {0, 0, 0});
    // A popup reused from the pool keeps its integration manager and is not initialized twice.
    if (!popup->IsInitialized()) popup->Initialize(integrationManager);
    popup->Show();
    return popup;
}

// Restarts the position tween of live popups towards its own target; those at local z 100 or
// beyond are left where they are.
void ScoreLeftPopupWatcher::ResetPosition() {
    for (auto& [id, ref] : popups) {
        AnimatorPopup* p = ref.Get();
        if (!p || p->transform()->LocalPosition().z >= 100) continue;
        if (auto* tween = p->GetComponent<engine::TweenPosition>())
            engine::TweenPosition::Begin(p->gameObject(), tween->duration, tween->to);
    }
}

// An XP coin without its popup still brings its experience.
void ScoreLeftPopupWatcher::Skipped() {
    Tollgrove::Entity::Gift* gift = entity_.Get();
    // Coins of other kinds end here without an event.
    if (!gift || gift->Sort != Sort::XP) return;
    Utiltity::EventUtility::Rise(ScoreLeftXpPopup::ScoreXpAnimationTrigger, ScoreXpAnimationTriggerParams(gift->Experience));
}
