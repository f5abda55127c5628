/*
 * Null-tolerant helpers that set callbacks, start fades and remove scene objects.
 */
#include "framework/SceneObjectUtility.h"

#include "platform/ui/tweens/TweenAlpha.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UITools.h"
#include "platform/ui/UIToggle.h"
#include "platform/ui/UIWidget.h"

void SceneObjectUtility::SetEventDelegate(engine::UIToggle* toggle, std::function<void()> callback) {
    if (toggle) toggle->onChange.Set(std::move(callback));
}

void SceneObjectUtility::SetEventDelegate(engine::UIButton* button, std::function<void()> callback) {
    if (button) button->onClick.Set(std::move(callback));
}

void SceneObjectUtility::ShowAlphaAnimation(engine::GameObject* object) {
    if (!object) return;
    for (engine::UIWidget* widget : object->GetComponentsInChildren<engine::UIWidget>(true)) {
        engine::TweenAlpha* tween = engine::TweenAlpha::Begin(widget->gameObject(), 1.0f, 1.0f);
        if (!tween) continue;
        // Begin receives only the duration and the target alpha, so the start is set to 0 here for
        // every widget, whatever its alpha was.
        tween->from = 0.0f;
        tween->delay = 0.0f;
    }
}

void SceneObjectUtility::PushToPool(engine::GameObject* object) {
    if (!object) return;
    // Switching off first means the object is already inactive when Destroy is called.
    engine::UITools::SetActive(object, false);
    engine::Destroy(object);
}
