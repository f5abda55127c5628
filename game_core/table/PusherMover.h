#pragma once
// The pusher block: slides at constant speed between the rear limit and the front limit in force,
// moved as a kinematic body in every physics step and turned after every frame.
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"

namespace engine {
class Rigidbody;
}

class PusherMover : public engine::Behaviour {
public:
    inline static engine::Event<> LongPullOutMax;
    inline static engine::Event<> StartMoving;
    inline static engine::Event<> FinishedLongMoving;

    float min = -0.01f;
    float max = -2.27f;
    engine::Ref<engine::Transform> Point;
    float speed = 1.0f;
    float currentMin = -0.01f;
    float currentMax = -2.27f;

    void ResetMax() {
        currentMax = max;
        megaStroke_ = false;
    }
    // No mega stroke pending; a stroke of about 0 extra distance is a mega stroke too, so that
    // it still ends at the next front turn.
    bool IsUsualMode() const;
    void SetMegaDistance(float extraPersents);
    float Sign() const { return sign_; }

protected:
    void Awake() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    float CurrentZ() const;

    engine::Rigidbody* rigid_ = nullptr;
    engine::Transform* transformCached_ = nullptr;
    float sign_ = -1.0f;
    bool prevLongMoving_ = false;
    bool longMoving_ = false;
    bool megaStroke_ = false;
};
