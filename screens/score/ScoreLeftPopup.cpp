/*
 * Names the collected coin, hides itself as soon as its showing animation is over, and returns to
 * the pool when the hiding animation is done.
 */
#include "screens/score/ScoreLeftPopup.h"

#include "game_core/Const.h"
#include "framework/EnumNames.h"
#include "game_core/table/coins/Gift.h"
#include "platform/pool/PoolManager.h"
#include "popups/PopupsManager.h"

void ScoreLeftPopup::SetSpecialCoin(Tollgrove::Entity::Gift* gift) {
    entity = gift;
    if (auto* c = caption.Get(); c && gift) {
        // Not every special coin has a display name (gift and bonus-wheel coins): then its kind's name.
        const auto& names = Const::Dictionaries::SortToName;
        auto it = names.find(gift->Sort);
        c->SetText(it != names.end() ? it->second : std::string(EnumText::Of(gift->Sort)));
    }
}

void ScoreLeftPopup::ChangeParent(engine::Transform* parent, engine::Vector3 localPosition) {
    // A pooled popup may carry values from its last parent, so position and scale are set again
    // after the move.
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
        // Moved back under the pool's group before despawning, so it does not stay attached to the
        // score anchor.
        transform()->SetParent(pool->group(), false);
        pool->Despawn(gameObject());
    }
}
