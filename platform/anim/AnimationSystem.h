#pragma once
// Advances every enabled animator and legacy animation once per frame, after Update and routines
// (the engine's PostUpdate phase), animators first.
#include <vector>

namespace engine {

class Animator;
class Animation;

class AnimationSystem {
public:
    static void Add(Animator* animator);
    static void Remove(Animator* animator);
    static void Add(Animation* animation);
    static void Remove(Animation* animation);
    static int LiveAnimators();
    static int LiveAnimations();

private:
    static void EnsureHook();
    static void Tick();
};

}  // namespace engine
