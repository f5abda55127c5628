/*
 * Keeps TouchedList in step with coin contacts: Stay adds, where repeats change nothing because it
 * is a set, and Exit removes. The pointers are not owned.
 */
#include "game_core/table/PusherSurface.h"

#include "game_core/table/TableLayers.h"
#include "platform/physics/Collision.h"

void PusherSurface::OnCollisionStay(const engine::Collision& collision) {
    engine::GameObject* other = collision.gameObject();
    if (TableLayers::IsCoin(other)) TouchedList.insert(other);
}

void PusherSurface::OnCollisionExit(const engine::Collision& collision) {
    engine::GameObject* other = collision.gameObject();
    if (TableLayers::IsCoin(other)) TouchedList.erase(other);
}
