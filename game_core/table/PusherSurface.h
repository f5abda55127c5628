#pragma once
// The coins touching the pusher's top, for the table objects' carry sound.
#include <unordered_set>

#include "framework/Singleton.h"

class PusherSurface : public Singleton<PusherSurface> {
public:
    std::unordered_set<engine::GameObject*> TouchedList;

protected:
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;
};
