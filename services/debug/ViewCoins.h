#pragma once
// Sits on the row of debug buttons and shows or hides it; a button of the content calls Show.
#include "platform/engine/Component.h"

class ViewCoins : public engine::Behaviour {
public:
    void Show();
};
