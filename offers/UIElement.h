#pragma once
// A marker on an element of an offer view's template; the view's actions find elements by id.
#include <string>

#include "platform/engine/GameObject.h"

class UIElement : public engine::Behaviour {
public:
    std::string id;
};
