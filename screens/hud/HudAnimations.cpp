/*
 * Builds animator controllers from clips, states and transitions made in code. The state and
 * trigger names are a contract with the behaviours that play them, and each curve finds its target
 * by child path, component and property name, so renaming any of these breaks the link. CountUp,
 * Bubble, Pulses and ShakeMeter return a fresh controller per call. AddPulses extends an existing
 * one, which lets reactions run beside a count.
 */
#include "screens/hud/HudAnimations.h"

#include "platform/ui/UiAnimatedProperties.h"
#include "screens/hud/PercentOfScoreLabel.h"

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::AnimatorController;

std::shared_ptr<AnimatorController> HudAnimations::CountUp(const std::string& countState) {
    PercentOfScoreLabel::RegisterAnimatedProperties();
    auto off = std::make_shared<AnimationClip>("Empty", 0.1f);
    // Keeping the component off here stops it from writing, so text set directly by a counter
    // stays on the label.
    off->SetCurve("", "PercentOfScoreLabel", "m_Enabled", AnimationCurve::Constant(0, 0.1f, 0));
    float length = CountSeconds + 0.1f;
    auto count = std::make_shared<AnimationClip>(countState, length);
    count->SetCurve("", "PercentOfScoreLabel", "m_Enabled", AnimationCurve::Constant(0, length, 1));
    // The value reaches 100 at 0.5 s and holds to 0.6 s, so frames at 0.48 s and 0.55 s still end
    // on the full number.
    count->SetCurve("", "PercentOfScoreLabel", "percent", AnimationCurve{{0, 0}, {CountSeconds, 100}, {length, 100}});

    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Increment", AnimatorController::ParameterType::Trigger);
    auto& base = c->AddLayer("Base Layer");
    base.AddState("Empty", off).loop = 0;
    base.AddState(countState, count).AddTransition("Empty").ExitTime(1);
    base.AddAnyStateTransition(countState).When("Increment");
    return c;
}

std::shared_ptr<AnimatorController> HudAnimations::Bubble(const std::string& widgetPath) {
    // The clips below animate a widget's alpha, so the UI properties are registered first.
    engine::UiAnimatedProperties::Register();
    auto clip = [&](const char* name, float from, float to, float seconds) {
        auto k = std::make_shared<AnimationClip>(name, seconds);
        k->SetCurve(widgetPath, "UIRect", "alpha", AnimationCurve::Linear(0, from, seconds, to));
        return k;
    };
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("ShowAmount", AnimatorController::ParameterType::Trigger);
    c->AddParameter("HideAmount", AnimatorController::ParameterType::Trigger);
    auto& base = c->AddLayer("Base Layer");
    base.AddState("Empty", clip("Empty", 0, 0, 0.1f));
    // The hold is a state of its own because the coin bubble's timer waits for "ShowAmount" to
    // finish; holding inside that state would keep it waiting.
    base.AddState("ShowAmount", clip("ShowAmount", 0, 1, ShowSeconds)).AddTransition("Shown").ExitTime(1);
    base.AddState("Shown", clip("Shown", 1, 1, 0.1f)).loop = 1;
    base.AddState("HideAmount", clip("HideAmount", 1, 0, ShowSeconds)).AddTransition("Empty").ExitTime(1);
    // This also fires from "Shown", so a new sum fades in again from alpha 0.
    base.AddAnyStateTransition("ShowAmount").When("ShowAmount");
    base.AddAnyStateTransition("HideAmount").When("HideAmount");
    return c;
}

void HudAnimations::AddPulses(AnimatorController& c, const std::vector<std::string>& triggers,
                              const std::map<std::string, std::string>& endEvents) {
    // A separate layer lets a swell play without leaving the state of the layers already there.
    auto& layer = c.AddLayer("Reactions");
    layer.AddState("Idle").length = 0.1f;
    for (const std::string& trigger : triggers) {
        bool known = false;
        // A trigger the controller already declares is reused rather than declared twice.
        for (const auto& p : c.Parameters()) known = known || p.name == trigger;
        if (!known) c.AddParameter(trigger, AnimatorController::ParameterType::Trigger);
        auto clip = std::make_shared<AnimationClip>(trigger, PulseSeconds);
        // With 0.3 s the scale peaks at 1.15 after 0.12 s and is back at 1 when the clip ends, so
        // "Idle" takes over without a jump.
        AnimationCurve swell{{0, 1}, {PulseSeconds * 0.4f, 1.15f}, {PulseSeconds, 1}};
        clip->SetCurve("", "Transform", "m_LocalScale.x", swell);
        clip->SetCurve("", "Transform", "m_LocalScale.y", swell);
        // The event sits at 0.285 s of 0.3 s, inside the clip, so it comes before the return to
        // "Idle".
        if (auto e = endEvents.find(trigger); e != endEvents.end()) clip->AddEvent({PulseSeconds * 0.95f, e->second});
        layer.AddState(trigger, clip).AddTransition("Idle").ExitTime(1);
        layer.AddAnyStateTransition(trigger).When(trigger);
    }
}

std::shared_ptr<AnimatorController> HudAnimations::Pulses(const std::vector<std::string>& triggers,
                                                          const std::map<std::string, std::string>& endEvents) {
    auto c = std::make_shared<AnimatorController>();
    AddPulses(*c, triggers, endEvents);
    return c;
}

std::shared_ptr<AnimatorController> HudAnimations::ShakeMeter() {
    engine::UiAnimatedProperties::Register();
    auto c = std::make_shared<AnimatorController>();
    // No parameters are declared, so these states are entered by playing them by name on a layer.
    // The order of the AddLayer calls fixes the layer numbers and must stay.
    auto& sectors = c->AddLayer("Sectors");
    sectors.AddState("Empty").length = 0.1f;
    for (const char* level : {"1", "2", "3"}) {
        auto glow = std::make_shared<AnimationClip>(level, 0.6f);
        // The glow starts and ends at 0.75, so the loop has no visible seam.
        glow->SetCurve("Fill", "UITexture", "alpha", AnimationCurve{{0, 0.75f}, {0.3f, 1}, {0.6f, 0.75f}});
        sectors.AddState(level, glow).loop = 1;
    }
    auto& fill = c->AddLayer("Fill");
    fill.AddState("Idle").length = 0.1f;
    auto flash = std::make_shared<AnimationClip>("FillSector", PulseSeconds);
    AnimationCurve swell{{0, 1}, {PulseSeconds * 0.4f, 1.12f}, {PulseSeconds, 1}};
    flash->SetCurve("", "Transform", "m_LocalScale.x", swell);
    flash->SetCurve("", "Transform", "m_LocalScale.y", swell);
    fill.AddState("FillSector", flash).AddTransition("Idle").ExitTime(1);
    auto& click = c->AddLayer("Click");
    click.AddState("Idle").length = 0.1f;
    // The names "1" to "3" exist in "Sectors" as well, so a caller has to give the layer along
    // with the state.
    for (const char* level : {"1", "2", "3"}) {
        auto shake = std::make_shared<AnimationClip>(level, 0.4f);
        // The digit sets the swing: "1" tilts by 4 degrees, "2" by 8 and "3" by 12.
        float a = 4.0f * static_cast<float>(level[0] - '0');
        shake->SetCurve("", "Transform", "m_LocalEulerAngles.z", AnimationCurve{{0, 0}, {0.1f, a}, {0.2f, -a}, {0.3f, a}, {0.4f, 0}});
        click.AddState(level, shake).AddTransition("Idle").ExitTime(1);
    }
    return c;
}
