#pragma once
// Bends a fly path so that it ends over the HUD's prizes button, wherever the layout put it.
#include "platform/engine/GameObject.h"

namespace engine {
class BezierSpline;
}

namespace Tollgrove::Modifier {

class AdjustSplinePosition : public engine::Behaviour {
public:
    void Adjust();
    engine::BezierSpline* GetSpline();

private:
    engine::BezierSpline* splineComponent_ = nullptr;
};

}  // namespace Tollgrove::Modifier
