/*
 * Moves the last point of the spline on its own object to the prizes button and rebuilds the
 * curve.
 */
#include "game_core/features/AdjustSplinePosition.h"

#include "platform/engine/Transform.h"
#include "platform/tween/BezierSpline.h"
#include "screens/hud/PrizesButton.h"

namespace Tollgrove::Modifier {

engine::BezierSpline* AdjustSplinePosition::GetSpline() {
    if (!splineComponent_) splineComponent_ = GetComponent<engine::BezierSpline>();
    return splineComponent_;
}

void AdjustSplinePosition::Adjust() {
    splineComponent_ = GetComponent<engine::BezierSpline>();
    engine::Transform* button = PrizesButton::CenterOfButton.Get();
    // An empty spline must stop here, or the last index would be -1.
    if (!splineComponent_ || !button || splineComponent_->PointCount() == 0) return;
    // Spline points are relative to this transform, so the button's world position is converted
    // first. The end point keeps its own z.
    engine::Vector3 local = transform()->InverseTransformPoint(button->Position());
    const int last = splineComponent_->PointCount() - 1;
    engine::Vector3 end = splineComponent_->Points()[static_cast<size_t>(last)];
    splineComponent_->SetPoint(last, {local.x, local.y, end.z});
    splineComponent_->Rebuild();
}

}  // namespace Tollgrove::Modifier
