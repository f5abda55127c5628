#pragma once
// Writes the application's display name into the text template of the label on its object.
#include <string>

#include "platform/engine/Component.h"

class ApplicationNameLabel : public engine::Behaviour {
public:
    explicit ApplicationNameLabel(std::string textTemplate = "{0}", bool upper = false)
        : template_(std::move(textTemplate)), toUpper(upper) {}

protected:
    std::string template_;
    bool toUpper;

    void Start() override;
};
