#pragma once
// The tray icon of a running time-limited offer in lobbies and rooms: counts the time down (on
// game time, so it stops while the game is held) and reopens the offer when tapped.
#include <optional>

#include "offers/TimeOffer.h"
#include "platform/anim/Animation.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"

class TimerView : public engine::Behaviour {
public:
    // One clip that ends when the time does: it plays once the time left is no longer than it.
    engine::Ref<engine::Animation> animationComponent;
    engine::Ref<engine::UIButton> timerButton;
    engine::Ref<engine::UILabel> timerLabel;
    engine::Event<> ButtonClick;
    engine::Event<> TimerFinished;

    void Show(const TimeOffer& offer);
    void Hide();
    bool IsShown() const { return isShown; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine LabelRoutine();
    void Clicked();

    std::optional<TimeOffer> timeOffer;
    bool isShown = false;
};
