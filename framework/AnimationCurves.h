#pragma once
// The one shared set of curves the flying rewards follow (resource "Marlpit/AnimationCurves").
// The curves are shared: a change to their keys is seen by every later reader.
#include <memory>

#include "platform/anim/AnimationCurve.h"

class AnimationCurves {
public:
    static constexpr const char* PATH = "Marlpit/AnimationCurves";

    // Score messages of gold bars and prizes.
    std::shared_ptr<engine::AnimationCurve> Curve;
    // The treasure chest's amulet.
    std::shared_ptr<engine::AnimationCurve> CurveAmulet;
    // The magic potion.
    std::shared_ptr<engine::AnimationCurve> CurvePoison;

    // Loaded once and kept; none (logged) when the asset is missing. A missing curve reads as an
    // empty one.
    static AnimationCurves* Instance();

private:
    inline static std::shared_ptr<AnimationCurves> instance_;
};
