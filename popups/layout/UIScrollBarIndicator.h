#pragma once
// Page dots of a scroll bar: the dot of the bar's value is lit, the others dimmed; a change of dot
// plays its sound and raises Changed.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/ui/UIScrollBar.h"
#include "platform/ui/UISprite.h"

class UIScrollBarIndicator : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::UISprite>> sprites;
    engine::Ref<engine::UIScrollBar> scrollBar;
    engine::Color selectedColor = engine::Color::white();
    std::string spriteChangingSoundKey;
    engine::Color unselectedColor{0.5f, 0.5f, 0.5f, 1};
    engine::Event<> Changed;

    void Initialize(std::vector<engine::Ref<engine::UISprite>> dots);
    engine::UISprite* CurrentSprite() const { return current.Get(); }
    bool IsFirstSpriteActive() const;
    bool IsLastSpriteActive() const;
    // The dot for the bar's value now.
    void UpdateSprite();

protected:
    void Start() override;

private:
    void Select(engine::UISprite* dot);
    engine::Ref<engine::UISprite> current;
};
