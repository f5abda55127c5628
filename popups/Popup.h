#pragma once
// A popup driven by toolkit tweens instead of an animator: showing plays its tweens forward,
// hiding plays them back (or closes at once), and it may hide by itself after showTime seconds.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"

class Popup : public engine::Behaviour {
public:
    bool reverseTweenOnHide = true;
    float showTime = 0;  // 0 or less: no automatic hide
    std::vector<engine::Ref<engine::Tweener>> tweens;
    engine::Ref<engine::GameObject> view;
    engine::Event<> Hided;

    bool IsShowing() const { return isShowing_; }
    virtual void Show();
    virtual void Hide();

protected:
    void Start() override;
    void Update() override;
    virtual void OnTweenFinish();
    virtual void OnHided() { Hided.Raise(); }

    float startTime = 0;

private:
    bool isShowing_ = false;
    bool hidePending_ = false;  // several tweens finish one hide: it is reported once
};
