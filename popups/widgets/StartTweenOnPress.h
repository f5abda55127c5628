#pragma once
// Plays one set of toolkit tweens while a widget is held (or dragged) and another when it is let
// go, strictly alternating, each from where the object stands.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/UIEventHandler.h"

class StartTweenOnPress : public engine::Behaviour, public engine::UIEventHandler {
public:
    enum class Type { Press = 0, Drag = 1 };

    std::vector<engine::Ref<engine::Tweener>> tweensToPressed;
    std::vector<engine::Ref<engine::Tweener>> tweensToUnpressed;
    Type type = Type::Press;
    std::string pressedSoundKey;
    std::string unpressedSoundKey;

    const std::vector<engine::Ref<engine::Tweener>>& TweensToPressed();
    const std::vector<engine::Ref<engine::Tweener>>& TweensToUnpressed();

    void OnPress(bool pressed) override;
    void OnDragStart() override;

private:
    void PlayPressed();
    void PlayUnpressed();
    static void Run(const std::vector<engine::Ref<engine::Tweener>>& play,
                    const std::vector<engine::Ref<engine::Tweener>>& stop);

    bool pressedTweensWasPlayed = false;
    std::vector<engine::Ref<engine::Tweener>> tweensToPressed1, tweensToUnpressed1;
    bool built_ = false;
};
