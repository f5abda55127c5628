#pragma once
// Tweens shape their factor with the animation layer's keyed curve; one type for both.
#include "platform/anim/AnimationCurve.h"
