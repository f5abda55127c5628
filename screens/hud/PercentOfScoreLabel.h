#pragma once
// Rolls a HUD number from a start score to an end score while an animation drives `percent`
// from 0 to 100. It writes only while enabled; the counting state enables it.
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace engine {
class UILabel;
}

class PercentOfScoreLabel : public engine::Behaviour {
public:
    // Written by the counting clip ("PercentOfScoreLabel"/"percent").
    float percent = 0;

    int StartScore() const { return startScore_; }
    // Also the base the count adds to.
    void SetStartScore(int value) {
        drawingScore_ = value;
        startScore_ = value;
    }
    int EndScore() const { return endScore_; }
    void SetEndScore(int value) { endScore_ = value; }
    int CurrentScore() const { return currentScore_; }
    void SetCurrentScore(int value) { currentScore_ = value; }

    void SetLabel(engine::UILabel* label);
    // "1234567" -> "1,234,567".
    static std::string AddDotsToIntegerValue(int value);
    // Makes `percent` and the enabled flag reachable by clips; safe to call again.
    static void RegisterAnimatedProperties();

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::UILabel> label_;
    int drawingScore_ = 0;
    int startScore_ = 0;
    int currentScore_ = 0;
    int endScore_ = 0;
};
