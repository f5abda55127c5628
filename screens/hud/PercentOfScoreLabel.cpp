/*
 * Turns an animated percentage into a whole number on a label. Clips write percent through the
 * property registered in Awake, and LateUpdate computes the score from it and writes the text. Set
 * the start and end before the count runs: each frame works from them afresh and does not add to
 * the last result.
 */
#include "screens/hud/PercentOfScoreLabel.h"

#include <cmath>

#include "platform/anim/AnimatedProperty.h"
#include "platform/ui/UILabel.h"

void PercentOfScoreLabel::RegisterAnimatedProperties() {
    // The registration is by class name, so the first label to wake makes it for the others.
    if (engine::AnimatedProperty::IsRegistered("PercentOfScoreLabel", "percent")) return;
    engine::AnimatedProperty::Register<PercentOfScoreLabel>(
        "PercentOfScoreLabel", "percent", [](PercentOfScoreLabel& l, float v) { l.percent = v; },
        [](const PercentOfScoreLabel& l) { return l.percent; });
}

void PercentOfScoreLabel::Awake() {
    RegisterAnimatedProperties();
    // A label given through SetLabel before this point is kept.
    if (!label_.Get()) label_ = GetComponent<engine::UILabel>();
}

void PercentOfScoreLabel::SetLabel(engine::UILabel* label) { label_ = label; }

void PercentOfScoreLabel::LateUpdate() {
    // Floor, not truncation: a count-down runs one step ahead, as the counters expect.
    float product = percent / 100.0f * static_cast<float>(endScore_ - startScore_);
    // From 100 to 50 at 25 percent the product is -12.5, floored to -13, so 87 is shown;
    // truncation would give 88.
    currentScore_ = static_cast<int>(std::floor(product)) + drawingScore_;
    if (auto* label = label_.Get()) label->SetText(std::to_string(currentScore_));
}

std::string PercentOfScoreLabel::AddDotsToIntegerValue(int value) {
    // Group the digits only, so a minus sign never gets a comma of its own ("-,123").
    std::string digits = std::to_string(value);
    std::string sign;
    if (!digits.empty() && digits[0] == '-') {
        sign = "-";
        digits.erase(0, 1);
    }
    size_t n = digits.size();
    if (n < 4) return sign + digits;
    // Four to six digits take one comma: -12345 is split into "-", "12" and "345" and gives
    // "-12,345".
    if (n < 7) return sign + digits.substr(0, n - 3) + "," + digits.substr(n - 3);
    return sign + digits.substr(0, n - 6) + "," + digits.substr(n - 6, 3) + "," + digits.substr(n - 3);
}
