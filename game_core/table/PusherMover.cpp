/*
 * Moves the pusher along z, where forward is negative. FixedUpdate moves and clamps, LateUpdate
 * turns at the limits and raises the events. A mega stroke just shifts currentMax until ResetMax.
 */
#include "game_core/table/PusherMover.h"

#include "framework/Utiltity/EventUtility.h"
#include "platform/core/Math.h"
#include "platform/engine/Time.h"
#include "platform/physics/Rigidbody.h"

using Utiltity::EventUtility;

void PusherMover::Awake() {
    prevLongMoving_ = longMoving_ = false;
    currentMin = min;
    currentMax = max;
    rigid_ = GetComponent<engine::Rigidbody>();
    transformCached_ = transform();
}

bool PusherMover::IsUsualMode() const { return !megaStroke_ && engine::Mathf::Approximately(currentMax, max); }

void PusherMover::SetMegaDistance(float extraPersents) {
    float d = max - min;
    // With the default limits d is -2.26, so 50 percent gives -2.27 - 1.13 = -3.40, further
    // forward.
    currentMax = max + ((extraPersents / 100.0f + 1.0f) * d - d);
    megaStroke_ = true;
}

float PusherMover::CurrentZ() const { return rigid_ ? rigid_->Position().z : transformCached_->Position().z; }

void PusherMover::FixedUpdate() {
    engine::Vector3 p = rigid_ ? rigid_->Position() : transformCached_->Position();
    float z = p.z + speed * sign_ * engine::Time::FixedDeltaTime();
    if (sign_ > 0) {
        if (z > currentMin) z = currentMin;
    } else if (z < currentMax) {
        z = currentMax;
    }
    if (rigid_) rigid_->MovePosition({p.x, p.y, z});
    else transformCached_->SetPosition({p.x, p.y, z});
}

void PusherMover::LateUpdate() {
    float z = CurrentZ();
    prevLongMoving_ = longMoving_;
    // After ResetMax on a mega stroke the pusher can still be beyond -2.57 (default limits), so
    // this holds until it has come back that far.
    longMoving_ = z < currentMax - 0.3f;
    if (prevLongMoving_ && !longMoving_) EventUtility::Rise(FinishedLongMoving);
    if (sign_ < 0) {
        if (z <= currentMax) {
            if (!IsUsualMode()) EventUtility::Rise(LongPullOutMax);
            sign_ = -sign_;
        }
    } else if (z >= currentMin) {
        // Raised before the turn, so a distance set by a listener covers the whole forward stroke.
        EventUtility::Rise(StartMoving);
        sign_ = -sign_;
    }
}
