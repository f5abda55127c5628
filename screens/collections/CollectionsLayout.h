#pragma once
// Widgets the collections popup is built from, in the popups' look: texts, plates from the popup
// atlas, buttons and tab toggles.
#include <string>

#include "platform/core/Math.h"

namespace engine {
class GameObject;
class UIButton;
class UILabel;
class UISprite;
class UIToggle;
}  // namespace engine

class CollectionsLayout {
public:
    static engine::GameObject* Child(engine::GameObject* parent, const std::string& name, float x = 0, float y = 0);
    static engine::UILabel* Text(engine::GameObject* parent, const std::string& name, const std::string& text, float x, float y,
                                 int width, int height, int fontSize, engine::Color color, int depth = 8);
    static engine::UISprite* Plate(engine::GameObject* parent, const std::string& name, const std::string& sprite, float x,
                                   float y, int width, int height, engine::Color tint, int depth = 4);
    // A plate with a caption and a collider that clicks.
    static engine::UIButton* Button(engine::GameObject* parent, const std::string& name, const std::string& caption, float x,
                                    float y, int width, int height, engine::Color tint);
    // A header toggle of `group`: bright while on.
    static engine::UIToggle* Tab(engine::GameObject* parent, const std::string& name, const std::string& caption, float x,
                                 float y, int group);
};
