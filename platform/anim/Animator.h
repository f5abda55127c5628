#pragma once
// Plays an AnimatorController on its object: per layer one current state (and the next one while
// crossfading), parameters that drive transitions, curves applied to bound properties and clip
// events sent as messages to the object. Animators advance after Update and routines; in the
// unscaled mode they run on real time, so popups animate while game time is paused.
//
// Play and the parameter setters act at once; transitions are taken in the animator's update.
// Activating the object (or enabling the animator) starts over from the default states and
// parameter values unless KeepStateOnDisable is set.
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorStateInfo.h"
#include "platform/anim/ClipBindingTable.h"
#include "platform/engine/Component.h"

namespace engine {

enum class AnimatorUpdateMode { Normal, AnimatePhysics, UnscaledTime };

class Animator : public Behaviour {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    static int StringToHash(const std::string& name);

    const std::shared_ptr<const AnimatorController>& Controller() const { return controller_; }
    void SetController(std::shared_ptr<const AnimatorController> controller);

    // Parameters, by name or by hash. Unknown names write a warning line and change nothing.
    void SetTrigger(const std::string& name);
    void SetTrigger(int hash);
    void ResetTrigger(const std::string& name);
    void ResetTrigger(int hash);
    void SetBool(const std::string& name, bool value);
    void SetBool(int hash, bool value);
    bool GetBool(const std::string& name) const;
    bool GetBool(int hash) const;
    void SetFloat(const std::string& name, float value);
    void SetFloat(int hash, float value);
    float GetFloat(const std::string& name) const;
    float GetFloat(int hash) const;
    void SetInteger(const std::string& name, int value);
    void SetInteger(int hash, int value);
    int GetInteger(const std::string& name) const;
    int GetInteger(int hash) const;
    bool HasParameter(const std::string& name) const;

    // Switches a layer (-1: the first layer that has the state) to the state. Without a time,
    // a state that is already current goes on where it is; any other starts from its beginning.
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();
    void Play(const std::string& state, int layer = -1, float normalizedTime = kKeepTime);
    void Play(int stateHash, int layer = -1, float normalizedTime = kKeepTime);
    // Fades from the current state to this one over `seconds`.
    void CrossFade(const std::string& state, float seconds, int layer = -1, float normalizedTime = kKeepTime);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    bool HasState(int layer, int stateHash) const;

    int LayerCount() const { return static_cast<int>(layers_.size()); }
    int GetLayerIndex(const std::string& name) const;
    std::string GetLayerName(int layer) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed < 0 ? 0 : speed; }
    AnimatorUpdateMode UpdateMode() const { return updateMode_; }
    void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }
    bool KeepStateOnDisable() const { return keepStateOnDisable_; }
    void SetKeepStateOnDisable(bool keep) { keepStateOnDisable_ = keep; }

    // Binds the clips' properties again and goes back to the default states and parameter values.
    void Rebind();
    // Advances by deltaTime seconds now (0 just applies the current pose), whatever the mode.
    void Update(float deltaTime);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimationSystem;
    struct Playback {
        int state = -1;
        double time = 0;       // seconds into the state, at the state's speed
        bool fresh = true;     // events at `time` itself still fire on the next advance
    };
    struct LayerRuntime {
        Playback current, next;
        bool transitioning = false;
        double transitionElapsed = 0, transitionDuration = 0;
        float weight = 1;
    };
    struct ParamValue {
        AnimatorController::ParameterType type;
        float f = 0;
        int i = 0;
        bool b = false;
    };

    void Tick();
    void ResetStates();
    void ResetParameters();
    const AnimatorController::State* StateOf(int layer, int index) const;
    int FindState(int layer, int hash) const;
    ParamValue* FindParam(int hash);
    const ParamValue* FindParam(int hash) const;
    // The parameter to write, or nullptr with a warning (once per name) when missing or of another type.
    ParamValue* Writable(int hash, const std::string& label, AnimatorController::ParameterType type);
    const ParamValue* Readable(int hash, const std::string& label) const;
    void WarnOnce(const std::string& what) const;
    void PlayHash(int hash, const std::string& label, int layer, float normalizedTime, float fadeSeconds);
    AnimatorStateInfo Info(int layer, const Playback& p) const;
    void Advance(int layer, Playback& p, double dt, double& prevNt, double& curNt, std::vector<AnimationEvent>& events);
    bool ConditionsHold(const AnimatorController::Transition& t) const;
    void ConsumeTriggers(const AnimatorController::Transition& t);
    void StartTransition(int layer, const AnimatorController::Transition& t, int destination);
    // True when the layer moved on to another state (or started fading to one).
    bool EvaluateTransitions(int layer, double prevNt, double curNt);
    void SampleState(int layer, const Playback& p, std::vector<float>& values, std::vector<char>& set);
    void ApplyPose();
    void SwitchTo(int layer, int state, float normalizedTime, float fadeSeconds);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<LayerRuntime> layers_;
    std::vector<std::pair<int, ParamValue>> params_;  // by parameter hash, in controller order
    std::vector<std::vector<std::pair<int, int>>> stateHashes_;  // per layer: short and full path hash
    mutable std::set<std::string> warned_;
    ClipBindingTable bindings_;
    bool bindingsDirty_ = true;
    std::vector<float> pose_, layerPose_, sampleA_, sampleB_;
    std::vector<char> poseSet_, layerSet_, setA_, setB_;
    float speed_ = 1;
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
    bool keepStateOnDisable_ = false;
    bool entered_ = false;  // default states entered at least once
};

}  // namespace engine
