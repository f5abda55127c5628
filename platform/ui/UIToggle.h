#pragma once
// A switch: its value flips on click; toggles of one group (non-zero) are exclusive, so switching
// one on switches the others off, and unless `optionCanBeNone` the active one can't be clicked off.
// `activeSprite` shows the state by its alpha. The change list runs with `current` set to the toggle.
// Until the toggle starts, setting its value only sets where it starts (`startsActive`).
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/tween/DelegateList.h"
#include "platform/ui/UIEventHandler.h"

namespace engine {

class UIWidget;

class UIToggle : public Behaviour, public UIEventHandler {
public:
    inline static UIToggle* current = nullptr;

    int group = 0;
    Ref<UIWidget> activeSprite;
    bool startsActive = false;
    bool instantTween = false;
    bool optionCanBeNone = false;
    DelegateList onChange;

    bool Value() const { return value_; }
    // Sets and notifies (runs the change list).
    void SetValue(bool v) { Set(v, true); }
    void Set(bool state, bool notify = true);
    // The toggle's start step; runs once (the engine's call after an earlier one does nothing).
    void Start() override;
    bool Started() const { return started_; }

    // The toggle of a group that is on, if any.
    static UIToggle* GetActiveToggle(int group);
    static const std::vector<UIToggle*>& Live();

    void OnClick() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowState(bool state, bool instant);
    bool value_ = false;
    bool started_ = false;
    bool registered_ = false;
};

}  // namespace engine
