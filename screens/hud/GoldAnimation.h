#pragma once
// The gold counter's reactions: a click and a gold bar added.
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/UIButton.h"

namespace engine {
class Animator;
}

class GoldAnimation : public engine::Behaviour {
public:
    static constexpr const char* AddingGoldBarTrigger = "AddingGoldBar";
    static constexpr const char* ClickTrigger = "Click";
    engine::Ref<engine::UIButton> UiButton;

    void Clicked();
    void OnAddedGolds(int amount);

protected:
    void Start() override;

private:
    engine::Ref<engine::Animator> anim_;
};
