#pragma once
// Sits on the content object under a scroll view and centres one of its children in the clip
// region with a spring: the one nearest the middle after a drag, or the one asked for.
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

namespace engine {

class UIScrollView;

class UICenterOnChild : public Behaviour {
public:
    float springStrength = 8;
    std::function<void()> onFinished;                // the spring arrived
    std::function<void(GameObject* centered)> onCenter;  // a child was chosen

    GameObject* CenteredObject() const { return centered_.Get(); }
    // Centres the active child nearest the region's middle.
    void Recenter();
    void CenterOn(Transform* target);

protected:
    void Start() override;
    void OnEnable() override;

private:
    UIScrollView* ScrollView();
    Ref<UIScrollView> scrollView_;
    Ref<GameObject> centered_;
    Subscription dragFinished_;
};

}  // namespace engine
