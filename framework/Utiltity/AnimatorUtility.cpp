/*
 * Reads animator state and clips, and edits single curve keys. IsPlaying is the shared test:
 * WaitWhilePlaing repeats it each frame, so whatever makes it false also ends the wait.
 */
#include "framework/Utiltity/AnimatorUtility.h"

#include "platform/anim/AnimatorController.h"
#include "platform/engine/GameObject.h"

namespace Utiltity {

bool AnimatorUtility::IsPlaying(const engine::Animator* animator, const std::string& stateName, int layer) {
    if (!animator || !animator->IsActiveAndEnabled()) return false;
    // The layer is checked before the state query, so an unknown layer counts as not playing.
    if (layer < 0 || layer >= animator->LayerCount()) return false;
    engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(layer);
    if (info.normalizedTime >= 1.0f) return false;
    return info.IsName(stateName);
}

engine::Routine AnimatorUtility::WaitWhilePlaing(engine::Ref<engine::Animator> anim, std::string stateName, int layer) {
    // Without this frame, a state requested just before the call might not be current yet, and the
    // wait could end at once.
    co_await engine::NextFrame();
    while (IsPlaying(anim.Get(), stateName, layer)) co_await engine::NextFrame();
}

void AnimatorUtility::SetFloat(engine::Animator* animator, const std::string& trigger, float v) {
    if (animator && animator->gameObject()->ActiveInHierarchy()) animator->SetFloat(trigger, v);
}

std::shared_ptr<engine::AnimationClip> AnimatorUtility::GetAnimationClip(const engine::Animator* anim, const std::string& name) {
    if (!anim || !anim->Controller()) return nullptr;
    for (const auto& clip : anim->Controller()->AnimationClips())
        if (clip && clip->Name() == name) return clip;
    return nullptr;
}

engine::AnimationCurve& AnimatorUtility::AdjustPosition(engine::AnimationCurve& curve, int index, engine::Vector3 position) {
    if (index < 0 || index >= curve.Length()) return curve;
    // The keys are changed in a local list and take effect only through SetKeys. Only position.x
    // is used; y and z are ignored.
    std::vector<engine::Keyframe> keys = curve.Keys();
    engine::Keyframe& key = keys[static_cast<size_t>(index)];
    key = engine::Keyframe{key.time, position.x, key.inTangent, key.outTangent};
    curve.SetKeys(std::move(keys));
    return curve;
}

}  // namespace Utiltity
