#include "platform/ui/tweens/AnimatedAlpha.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UiAnimatedProperties.h"

namespace engine {

// Clips can drive the toolkit's properties once any of its animatable parts exists.
AnimatedAlpha::AnimatedAlpha() { UiAnimatedProperties::Register(); }

void AnimatedAlpha::Apply() {
    if (auto* rect = GetComponent<UIRect>()) rect->SetAlpha(alpha);
}

}  // namespace engine
