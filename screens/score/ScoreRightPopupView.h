#pragma once
// On the combo popup's view: a flag its animation can raise through the event Trigger().
#include "platform/engine/GameObject.h"

class ScoreRightPopupView : public engine::Behaviour {
public:
    void Trigger() { trigger_ = true; }
    bool GetTrigger() const { return trigger_; }
    void SetTrigger(bool value) { trigger_ = value; }

protected:
    void Awake() override { OnMessage("Trigger", [this] { Trigger(); }); }
    void Start() override { trigger_ = false; }

private:
    bool trigger_ = false;
};
