#pragma once
// On a score popup's animated child: passes the show animation's event to the popup.
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

class ScorePopup;

class ScorePopupView : public engine::Behaviour {
public:
    void RiseEvent();

protected:
    void Awake() override;

private:
    engine::Ref<ScorePopup> popup_;
};
