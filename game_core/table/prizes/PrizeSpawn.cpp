#include "game_core/table/prizes/PrizeSpawn.h"

#include "game_core/table/prizes/AdjusterPrize.h"
#include "game_core/table/Spawner.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/pool/PoolManager.h"

namespace Tollgrove::Spawners {

void PrizeSpawn::Awake() {
    transformCached_ = transform();
    OnMessage("Unhook", [this] { Unhook(); });
}

void PrizeSpawn::SetObject(engine::Transform* object) {
    ending_ = false;
    object_ = object;
    if (!object) return;
    object->SetParent(Container ? Container.Get() : transformCached_);
    object->SetLocalPosition({0, 0, 0});
    if (point_) transformCached_->SetPosition(point_->Position);
    adjuster_ = object->gameObject()->GetComponent<Modifier::AdjusterPrizeSpawn>();
    if (AdjusterPrize* a = adjuster_.Get()) a->Initialize();
    StartRoutine(Watch());
}

void PrizeSpawn::Unhook() {
    AdjusterPrize* a = adjuster_.Get();
    if (!a || ending_) return;
    a->Deinitialization();
    if (engine::Transform* object = object_.Get())
        object->SetParent(Spawner::GetTransformByPool(Spawner::ENVIRONMENT), true);
    adjuster_.Reset();
    object_.Reset();
    ending_ = true;
    StartRoutine(Finish());
}

engine::Routine PrizeSpawn::Finish() {
    co_await engine::WaitForSeconds(LINGER);
    End();
}

// An object without a display pose never drops by the animation, and one taken off the table
// while it hangs (collected, a scene switch) never comes back: either would keep the point for
// good, so the presentation lets go after a while or as soon as its object is gone.
engine::Routine PrizeSpawn::Watch() {
    const double until = engine::Time::GameTime() + LONGEST_HANG;
    while (!ending_) {
        engine::Transform* object = object_.Get();
        const bool held = object && object->gameObject()->ActiveInHierarchy() &&
                          (object->Parent() == Container.Get() || object->Parent() == transformCached_);
        if (!held) {
            object_.Reset();
            adjuster_.Reset();
            ending_ = true;
            End();
            co_return;
        }
        if (engine::Time::GameTime() >= until) {
            if (adjuster_) {
                Unhook();
            } else {
                object->SetParent(Spawner::GetTransformByPool(Spawner::ENVIRONMENT), true);
                object_.Reset();
                ending_ = true;
                StartRoutine(Finish());
            }
            co_return;
        }
        co_await engine::NextFrame();
    }
}

void PrizeSpawn::End() {
    engine::Ref<PrizeSpawn> self(this);
    Despawned.Raise(this);
    if (!self) return;
    point_ = nullptr;
    if (Spawner::IsSpawned(Spawner::PARTICLES, transformCached_))
        Spawner::Despawn(Spawner::PARTICLES, transformCached_);
}

void PrizeSpawn::OnDisable() {
    // Despawned or its scene is going: the routines stop with it.
    adjuster_.Reset();
    object_.Reset();
}

}  // namespace Tollgrove::Spawners
