#pragma once
// The picture of a feature: the toolkit sprite on its own object, looked up once and kept.
#include <string>

#include "platform/engine/Component.h"
#include "platform/ui/UISprite.h"

class ImageOfFeature : public engine::Behaviour {
public:
    engine::UISprite* GetSprite() {
        if (!sprite) sprite = gameObject()->GetComponent<engine::UISprite>();
        return sprite.Get();
    }
    void SetSprite(const std::string& name) {
        if (auto* s = GetSprite()) s->SetSpriteName(name);
    }

private:
    engine::Ref<engine::UISprite> sprite;
};
