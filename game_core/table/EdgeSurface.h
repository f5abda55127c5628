#pragma once
// A table surface that plays the landing sound when a coin hits it (a flat hit from outside the
// coin zone stays silent) and the sliding sound while coins on it move fast enough.
#include <vector>

#include "platform/engine/GameObject.h"

namespace engine {
class Rigidbody;
}

class EdgeSurface : public engine::Behaviour {
public:
    bool IsExistCoin = false;
    bool IsPlaying = false;

    float GetMaxSpeed() const;
    void StopPlaySoundMove();

protected:
    void Awake() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

private:
    std::vector<engine::Ref<engine::Rigidbody>> rigidbodyList_;
};
