#pragma once
// The hidden tap code: ten taps on four buttons, none more than two seconds of real time after the
// one before, unlock the debug mode for the rest of the run.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/ui/UIButton.h"

class CheatCode : public engine::Behaviour {
public:
    static constexpr const char* CONGRATULATION = "Congratulation! You unlocked debug mode.";
    static constexpr float kPause = 2.0f;

    inline static bool Unlocked = false;
    inline static engine::Event<> DebugButtonsUnlocked;

    // Set by the content: the four switches that carry the code (their own action stays).
    engine::Ref<engine::UIButton> Sound, Music, Vibration, Notification;

    CheatCode();

    void Add(int value);
    static bool IsEqual(const std::vector<int>& a, const std::vector<int>& b);
    void OnClickSound() { Add(1); }
    void OnClickMusic() { Add(2); }
    void OnClickVibration() { Add(3); }
    void OnClickNotification() { Add(4); }

protected:
    void Start() override;
    void Update() override;

private:
    void HookButtons();
    bool hooked = false;
    std::vector<int> debugButton;
    float timer = 0;
    std::vector<int> sequence;
};
