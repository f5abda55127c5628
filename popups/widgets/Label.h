#pragma once
// A text label that shows one integer: keeps the number beside the toolkit label on its object
// and writes the toolkit label's text only when the text changes.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/UILabel.h"

class Label : public engine::Behaviour {
public:
    int GetValue() const { return Value; }

protected:
    engine::Ref<engine::UILabel> uiLabel;
    int Value = 0;
    bool cached = false;

    // The creation step; derived labels call it from their own.
    virtual void OnCreated();
    void CacheComponents();
    void SetValueWithUI(int value);
    // For labels that animate their text themselves.
    void SetValueWithoutUI(int value) { Value = value; }
    void SetText(const std::string& text);

    void Awake() override { OnCreated(); }
};
