#pragma once
// A tween stepped in the physics step, before the simulation, so that a kinematic move it makes
// lands in that same step. It is the toolkit's tween on the physics clock: on real time (the
// default) each step adds the real time between the last two rendered frames, otherwise the fixed
// step; physics steps stop while game time is paused, and so does it.
#include "platform/tween/Tweener.h"

class PhysicsTweener : public engine::Tweener {
public:
    PhysicsTweener() { updateOn = UpdateOn::PhysicsStep; }
};
