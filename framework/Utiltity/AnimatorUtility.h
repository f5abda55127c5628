#pragma once
// Questions to an animator about the state it plays, and the waits built on them.
#include <memory>
#include <string>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/anim/Animator.h"
#include "platform/core/Math.h"
#include "platform/engine/Routine.h"

namespace Utiltity {

class AnimatorUtility {
public:
    // False for a missing, inactive or disabled animator and once the state's normalized time has
    // reached 1 (a looping state past its first pass counts as done); else whether the layer's
    // current state has that name.
    static bool IsPlaying(const engine::Animator* animator, const std::string& stateName, int layer = 0);
    // Waits one frame, then frame by frame while the state plays.
    static engine::Routine WaitWhilePlaing(engine::Ref<engine::Animator> anim, std::string stateName, int layer);
    // Only on an animator whose object is active in the hierarchy.
    static void SetFloat(engine::Animator* animator, const std::string& trigger, float v);
    // The first clip of the animator's controller with that name, or none.
    static std::shared_ptr<engine::AnimationClip> GetAnimationClip(const engine::Animator* anim, const std::string& name);
    // Gives key `index` the value position.x, keeping its time and tangents. A curve without
    // keys, or an index outside them, is left as it is.
    static engine::AnimationCurve& AdjustPosition(engine::AnimationCurve& curve, int index, engine::Vector3 position);
};

}  // namespace Utiltity
