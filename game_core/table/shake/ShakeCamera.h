/*
 * Keeps the settings of a shake that starts by itself beside the state of the one in progress.
 * Awake copies the settings into that state, while ShakeIt writes the state directly.
 */
#pragma once
// Makes its object tremble around its rest position for a moment (the camera among others).
#include <functional>

#include "platform/core/Math.h"
#include "platform/engine/GameObject.h"

class ShakeCamera : public engine::Behaviour {
public:
    bool PlayOnAwake = false;
    // Seconds to hold back the tremble; shakeTime_ does not run down meanwhile.
    float delay = 0;
    float Amount = 0;
    float time = 0;
    bool DecreaseShakeAmount = true;
    // Called after the object is back at its rest position.
    std::function<void()> OnComplete;
    std::function<void(void*)> OnCompleteParam;

    void ShakeIt(float time, float amount);
    float ShakeTime() const { return shakeTime_; }
    float ShakeAmount() const { return shakeAmount_; }
    engine::Vector3 OriginalPosition() const { return originalPos_; }

protected:
    void Awake() override;
    void Update() override;

private:
    float shakeAmount_ = 0;
    float shakeTime_ = 0;
    float initialShakeTime_ = 0, initialShakeAmount_ = 0;
    engine::Transform* transformCach_ = nullptr;
    engine::Vector3 originalPos_{};
};
