/*
 * Offsets an object by a random step in its local XY plane each frame until the shake time runs
 * out, then puts it back. ShakeIt sets the time and amount that Update uses up.
 */
#include "game_core/table/shake/ShakeCamera.h"

#include "framework/MathUtility.h"
#include "game_core/flow/TimeManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace {

engine::Vector2 insideUnitCircle() {
    while (true) {
        float x = static_cast<float>(MathUtility::GetRandom(-1000, 1000)) / 1000.0f;
        float y = static_cast<float>(MathUtility::GetRandom(-1000, 1000)) / 1000.0f;
        // Points outside the circle are drawn again, so no offset exceeds the shake amount: (0.9,
        // 0.9) gives 1.62 and is rejected.
        if (x * x + y * y <= 1.0f) return {x, y};
    }
}

}  // namespace

void ShakeCamera::Awake() {
    transformCach_ = transform();
    if (PlayOnAwake) {
        SetEnabled(true);
        shakeAmount_ = initialShakeAmount_ = Amount;
        shakeTime_ = initialShakeTime_ = time;
    }
    // Offsets are added to this position and not to the current one, so they never build up, even
    // when a new shake replaces a running one.
    originalPos_ = transformCach_->LocalPosition();
}

void ShakeCamera::ShakeIt(float seconds, float amount) {
    SetEnabled(true);
    shakeTime_ = initialShakeTime_ = seconds;
    shakeAmount_ = initialShakeAmount_ = amount;
}

void ShakeCamera::Update() {
    if (TimeManager::IsTimePaused()) return;
    const float dt = engine::Time::DeltaTime();
    if (delay > 0) {
        delay -= dt;
        return;
    }
    if (shakeTime_ <= 0) return;
    engine::Vector2 p = insideUnitCircle();
    transformCach_->SetLocalPosition(originalPos_ + engine::Vector3{p.x * shakeAmount_, p.y * shakeAmount_, 0});
    shakeTime_ -= dt;
    // The fade is linear: a shake of 0.2 s and 0.165 has an amount of 0.0825 after 0.1 s.
    if (DecreaseShakeAmount && initialShakeTime_ > 0) shakeAmount_ = initialShakeAmount_ * shakeTime_ / initialShakeTime_;
    if (shakeAmount_ < 0) shakeAmount_ = 0.05f;
    if (shakeTime_ <= 0) {
        transformCach_->SetLocalPosition(originalPos_);
        shakeTime_ = 0;
        if (OnComplete) OnComplete();
        SetEnabled(false);
    }
}
