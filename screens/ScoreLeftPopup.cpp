/*
 * A short-lived popup: the end of its show animation starts the hide, and the end of the hide
 * returns the object to its pool.
 */
#include "screens/ScoreLeftPopup.h"

#include "game_core/SortUtility.h"
#include "game_core/table/Gift.h"
#include "platform/pool/PoolManager.h"
#include "popups/PopupsManager.h"

void ScoreLeftPopup::SetSpecialCoin(Tollgrove::Entity::Gift* gift) {
    entity = gift;
    if (auto* c = caption.Get(); c && gift) c->SetText(SortUtility::GetName(gift->Sort));
}

void ScoreLeftPopup::ChangeParent(engine::Transform* parent, engine::Vector3 localPosition) {
    // Position and scale are set afresh after the move, so a reused copy carries nothing over from
    // its last use.
    transform()->SetParent(parent, false);
    transform()->SetLocalPosition(localPosition);
    transform()->SetLocalScale({1, 1, 1});
}

void ScoreLeftPopup::ShowingAnimationFinished(AnimatorPopup* popup) {
    AnimatorPopup::ShowingAnimationFinished(popup);
    Hide();
}

void ScoreLeftPopup::HideAnimationFinished() {
    AnimatorPopup::HideAnimationFinished();
    if (engine::SpawnPool* pool = engine::PoolManager::GetPool(PopupsManager::PoolName)) {
        // Moved under the pool's group first, so an idle copy is not destroyed along with its last
        // parent.
        transform()->SetParent(pool->group(), false);
        pool->Despawn(gameObject());
    }
}
