/*
 * Freezes a prize for display and later hands it back to physics. Initialize and Deinitialization
 * work as a pair, guarded by a flag so that repeated calls do nothing in the base class. The score
 * variant also moves the prize to the popup layer and, when done, returns it to its pool or
 * destroys it.
 */
#include "game_core/table/prizes/AdjusterPrize.h"

#include "game_core/table/Spawner.h"
#include "game_core/table/TableLayers.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/pool/PoolManager.h"

using namespace engine;

void AdjusterPrize::Awake() {
    isInitialization_ = false;
    rbody_ = GetComponent<Rigidbody>();
    col_ = GetComponent<Collider>();
    transformCached_ = transform();
}

void AdjusterPrize::Initialize() {
    if (isInitialization_) return;
    isInitialization_ = true;
    if (rbody_) {
        // Without gravity, forces or a collider, the prize keeps the pose set below.
        rbody_->SetUseGravity(false);
        rbody_->SetKinematic(true);
    }
    if (col_) col_->SetEnabled(false);
    transformCached_->SetLocalScale(Scale);
    transformCached_->SetLocalPosition(Position);
    transformCached_->SetLocalEulerAngles(Rotation);
}

void AdjusterPrize::Deinitialization() {
    if (!isInitialization_) return;
    isInitialization_ = false;
    if (rbody_) {
        rbody_->SetUseGravity(true);
        rbody_->SetKinematic(false);
    }
    if (col_) col_->SetEnabled(true);
}

namespace Tollgrove::Modifier {

void AdjusterScorePrize::Initialize() {
    AdjusterPrize::Initialize();
    gameObject()->SetLayer(PopupLayer);
}

void AdjusterScorePrize::Deinitialization() {
    AdjusterPrize::Deinitialization();
    using Spawners::Spawner;
    // An object the pool did not spawn cannot be returned to it.
    if (!Spawner::IsSpawned(Spawner::ENVIRONMENT, transformCached_)) {
        Destroy(gameObject());
        return;
    }
    gameObject()->SetLayer(TableLayers::Coin);
    transformCached_->SetLocalScale({1, 1, 1});
    transformCached_->SetParent(Spawner::GetTransformByPool(Spawner::ENVIRONMENT));
    transformCached_->SetLocalPosition({0, 0, 0});
    // Set again because changing the parent can alter the local scale.
    transformCached_->SetLocalScale({1, 1, 1});
    if (SpawnPool* pool = PoolManager::GetPool(Spawner::ENVIRONMENT)) {
        bool flag = pool->SendNotifications();
        // The prize goes back silently, so the layer and scale are restored by hand above. The
        // pool's earlier setting is put back afterwards for other objects.
        pool->SetSendNotifications(false);
        pool->Despawn(transformCached_);
        pool->SetSendNotifications(flag);
    }
}

}  // namespace Tollgrove::Modifier
