#pragma once
// A toolkit label that mirrors the text of another label.
#include "platform/engine/Object.h"
#include "platform/ui/UILabel.h"

class UILabelCopy : public engine::UILabel {
public:
    engine::Ref<engine::UILabel> target;

    void OnUpdate() override;
};
