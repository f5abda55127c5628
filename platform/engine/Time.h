#pragma once
// Game time (scaled by the time scale, frozen at 0), real time, the fixed step and the frame count.
// The runner owns the clock: it hands each frame's real delta to the engine.

namespace engine {

class Time {
public:
    // Game time.
    static double GameTime() { return time_; }
    static float DeltaTime() { return inFixedStep_ ? fixedDelta_ : delta_; }
    static float TimeScale() { return timeScale_; }
    static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    static double FixedTime() { return fixedTime_; }
    static float FixedDeltaTime() { return fixedDelta_; }
    static void SetFixedDeltaTime(float dt) { fixedDelta_ = dt; }
    static bool InFixedTimeStep() { return inFixedStep_; }
    static long long FixedStepCount() { return fixedSteps_; }
    // Real time (never scaled).
    static double UnscaledTime() { return unscaledTime_; }
    static float UnscaledDeltaTime() { return unscaledDelta_; }
    static double RealtimeSinceStartup() { return realtime_; }
    static long long FrameCount() { return frameCount_; }
    // Longest game-time step one frame may take, so a stall doesn't run hundreds of fixed steps.
    static float MaximumDeltaTime() { return maxDelta_; }
    static void SetMaximumDeltaTime(float v) { maxDelta_ = v; }

private:
    friend class Engine;
    friend struct EngineInternal;
    static void Reset();
    static inline double time_ = 0, fixedTime_ = 0, unscaledTime_ = 0, realtime_ = 0;
    static inline float delta_ = 0, unscaledDelta_ = 0, timeScale_ = 1, fixedDelta_ = 0.02f, maxDelta_ = 1.0f / 3.0f;
    static inline bool inFixedStep_ = false;
    static inline long long frameCount_ = 0, fixedSteps_ = 0;
};

}  // namespace engine
