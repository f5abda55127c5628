/*
 * Copies the component's alpha onto the UIRect found through GetComponent, if there is one.
 */
#include "platform/ui/AnimatedAlpha.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/UIRect.h"

namespace engine {

void AnimatedAlpha::Apply() {
    if (auto* rect = GetComponent<UIRect>()) rect->SetAlpha(alpha);
}

}  // namespace engine
