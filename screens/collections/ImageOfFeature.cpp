/*
 * Finds the sprite on first use and keeps it; while there is none, each call searches again and
 * returns null.
 */
#include "screens/collections/ImageOfFeature.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/UISprite.h"

engine::UISprite* ImageOfFeature::GetSprite() {
    if (!sprite) sprite = GetComponent<engine::UISprite>();
    return sprite.Get();
}
