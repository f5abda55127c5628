/*
 * Loads the shared curve set on first request, returns the same object afterwards and drops it
 * when the engine resets, so pointers from Instance() must not be kept across a reset.
 */
#include "framework/AnimationCurves.h"

#include "platform/anim/CurveAsset.h"
#include "platform/engine/Engine.h"

namespace {

std::shared_ptr<engine::AnimationCurve> curveOrEmpty(const engine::CurveAsset& asset, const char* name) {
    auto curve = asset.Get(name);
    return curve ? curve : std::make_shared<engine::AnimationCurve>();
}

}  // namespace

AnimationCurves* AnimationCurves::Instance() {
    if (instance_) return instance_.get();
    static bool watchingReset = false;
    // Loading can happen many times, but the reset handler must be added once.
    if (!watchingReset) {
        watchingReset = true;
        engine::Engine::Resetting.SubscribeForever([] { instance_.reset(); });
    }
    auto asset = engine::CurveAsset::Load(PATH);
    // Nothing is stored on failure, so the next call tries again.
    if (!asset) return nullptr;
    auto curves = std::make_shared<AnimationCurves>();
    curves->Curve = curveOrEmpty(*asset, "Curve");
    curves->CurveAmulet = curveOrEmpty(*asset, "CurveAmulet");
    curves->CurvePoison = curveOrEmpty(*asset, "CurvePoison");
    instance_ = curves;
    return instance_.get();
}
