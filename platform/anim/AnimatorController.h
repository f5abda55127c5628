#pragma once
// What an animator plays: parameters, and layers of named states (each with an optional clip)
// joined by transitions on parameter conditions and exit times. Built by content in C++:
//
//   auto c = std::make_shared<AnimatorController>();
//   c->AddParameter("Rise", AnimatorController::ParameterType::Trigger);
//   auto& base = c->AddLayer("Base Layer");
//   base.AddState("Idle").length = 1;
//   base.AddState("Rise", riseClip).AddTransition("Up").ExitTime(1);
//   base.AddAnyStateTransition("Rise").When("Rise");
//
// or from JSON (FromJson). References stay valid while more states are added.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace engine {

class AnimatorController {
public:
    enum class ParameterType { Float, Int, Bool, Trigger };
    enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Float;
        float defaultFloat = 0;
        int defaultInt = 0;
        bool defaultBool = false;
    };
    struct Condition {
        ConditionMode mode = ConditionMode::If;
        std::string parameter;
        float threshold = 0;
    };
    struct Transition {
        std::string destination;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1;            // normalized time of the source state
        float duration = 0;            // crossfade seconds; 0 switches at once
        float offset = 0;              // normalized time the destination starts at
        bool canTransitionToSelf = true;  // any-state transitions only

        Transition& When(const std::string& parameter, ConditionMode mode = ConditionMode::If, float threshold = 0) {
            conditions.push_back({mode, parameter, threshold});
            return *this;
        }
        Transition& ExitTime(float normalized) {
            hasExitTime = true;
            exitTime = normalized;
            return *this;
        }
        Transition& Duration(float seconds) {
            duration = seconds;
            return *this;
        }
    };
    struct State {
        std::string name;
        std::shared_ptr<AnimationClip> clip;
        float speed = 1;
        float length = 0;     // seconds; 0 takes the clip's length (1 s without clip or length)
        int loop = -1;        // -1 follows the clip's wrap mode, 0 no, 1 yes
        std::deque<Transition> transitions;

        Transition& AddTransition(const std::string& destination) {
            transitions.push_back({});
            transitions.back().destination = destination;
            return transitions.back();
        }
        float EffectiveLength() const;
        bool Loops() const { return loop >= 0 ? loop == 1 : (clip && clip->IsLooping()); }
    };
    struct Layer {
        std::string name;
        float weight = 1;
        std::string defaultState;  // empty: the first state
        std::deque<State> states;
        std::deque<Transition> anyStateTransitions;

        State& AddState(const std::string& stateName, std::shared_ptr<AnimationClip> clip = nullptr) {
            states.push_back({});
            states.back().name = stateName;
            states.back().clip = std::move(clip);
            return states.back();
        }
        Transition& AddAnyStateTransition(const std::string& destination) {
            anyStateTransitions.push_back({});
            anyStateTransitions.back().destination = destination;
            return anyStateTransitions.back();
        }
    };

    Parameter& AddParameter(const std::string& name, ParameterType type);
    Layer& AddLayer(const std::string& name, float weight = 1);

    const std::deque<Parameter>& Parameters() const { return parameters_; }
    const std::deque<Layer>& Layers() const { return layers_; }
    std::deque<Layer>& Layers() { return layers_; }
    // Every distinct clip of every state, in layer and state order.
    std::vector<std::shared_ptr<AnimationClip>> AnimationClips() const;

    // {"clips": {name: clip}, "parameters": [{"name","type","default"}],
    //  "layers": [{"name","weight","default","states": [{"name","clip","speed","length","loop",
    //   "transitions": [...]}], "anyState": [...]}]}; a transition is {"to", "conditions":
    //  [{"parameter","mode","threshold"}], "exitTime", "duration", "offset", "canTransitionToSelf"}.
    static std::shared_ptr<AnimatorController> FromJson(const Json& json, std::string* error = nullptr);
    // Loads a resource once per path; nullptr with an error line when missing or broken.
    static std::shared_ptr<const AnimatorController> Load(const std::string& path);
    static void ClearCache();

private:
    std::deque<Parameter> parameters_;
    std::deque<Layer> layers_;
};

}  // namespace engine
