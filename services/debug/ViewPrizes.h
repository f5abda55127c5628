#pragma once
// Sits on the debug prize list and shows or hides it.
#include "platform/engine/Component.h"

class ViewPrizes : public engine::Behaviour {
public:
    void Show();
};
