#pragma once
// Closes the panel it sits in: a click makes its parent inactive.
#include "platform/engine/GameObject.h"
#include "platform/ui/UIEventHandler.h"

class CloseButton : public engine::Behaviour, public engine::UIEventHandler {
public:
    void OnClick() override;
};
