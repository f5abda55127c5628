/*
 * Keeps the enabled animators and legacy animations in two lists and ticks them from a single
 * engine hook. Adding a component registers the hook if there is none, and an engine reset marks
 * it as gone so that a later Add registers it again. The lists hold plain pointers, so a component
 * must be removed before it dies; Animator adds itself in OnEnable and removes itself in
 * OnDisable.
 */
#include "platform/anim/AnimationSystem.h"

#include <algorithm>

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Engine.h"

namespace engine {

namespace {

struct Lists {
    std::vector<Animator*> animators;
    std::vector<Animation*> animations;
    int hook = 0;
};

Lists& lists() {
    // Never deleted, because the reset subscription holds this pointer for good.
    static Lists* l = [] {
        auto* made = new Lists();
        // Reset drops every hook; the next animator to arrive registers ours again.
        Engine::Resetting.SubscribeForever([made] { made->hook = 0; });
        return made;
    }();
    return *l;
}

template <class T>
void removeFrom(std::vector<T*>& v, T* item) {
    auto it = std::find(v.begin(), v.end(), item);
    if (it != v.end()) v.erase(it);
}

}  // namespace

void AnimationSystem::EnsureHook() {
    if (lists().hook == 0) lists().hook = Engine::AddHook(FramePhase::PostUpdate, &AnimationSystem::Tick);
}

void AnimationSystem::Add(Animator* animator) {
    EnsureHook();
    auto& v = lists().animators;
    if (std::find(v.begin(), v.end(), animator) == v.end()) v.push_back(animator);
}

void AnimationSystem::Remove(Animator* animator) { removeFrom(lists().animators, animator); }

void AnimationSystem::Add(Animation* animation) {
    EnsureHook();
    auto& v = lists().animations;
    if (std::find(v.begin(), v.end(), animation) == v.end()) v.push_back(animation);
}

void AnimationSystem::Remove(Animation* animation) { removeFrom(lists().animations, animation); }

int AnimationSystem::LiveAnimators() { return static_cast<int>(lists().animators.size()); }
int AnimationSystem::LiveAnimations() { return static_cast<int>(lists().animations.size()); }

void AnimationSystem::Tick() {
    // Handles, because clip events may disable or destroy any of them.
    std::vector<Ref<Animator>> animators(lists().animators.begin(), lists().animators.end());
    for (auto& a : animators)
        if (Animator* p = a.Get(); p && p->IsActiveAndEnabled()) Engine::Guard("Animator", [p] { p->Tick(); });
    // Copied only after the animators have run, so an animation that their events enabled still
    // ticks this frame, while an animator enabled by an animator waits for the next.
    std::vector<Ref<Animation>> animations(lists().animations.begin(), lists().animations.end());
    for (auto& a : animations)
        if (Animation* p = a.Get(); p && p->IsActiveAndEnabled()) Engine::Guard("Animation", [p] { p->Tick(); });
}

}  // namespace engine
