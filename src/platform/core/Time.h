#pragma once

#include <cstdint>

namespace Engine {

// The one clock of the game loop. Values are those of the current frame; the runtime advances
// them once per frame (the headless backend by exactly 1/60 s, the window by the real time).
// Nothing else in the game reads system ticks.
class Time {
public:
    static float deltaTime() { return static_cast<float>(_delta); }
    static float unscaledDeltaTime() { return static_cast<float>(_unscaledDelta); }
    static float time() { return static_cast<float>(_time); }
    static double timeAsDouble() { return _time; }
    static float unscaledTime() { return static_cast<float>(_unscaledTime); }
    static double unscaledTimeAsDouble() { return _unscaledTime; }
    static float realtimeSinceStartup() { return static_cast<float>(_realtime); }
    static double realtimeSinceStartupAsDouble() { return _realtime; }
    static std::int64_t frameCount() { return _frameCount; }
    static float fixedDeltaTime() { return static_cast<float>(_fixedDelta); }
    static void SetFixedDeltaTime(float seconds) { _fixedDelta = seconds > 0.0f ? seconds : _fixedDelta; }
    static float timeScale() { return static_cast<float>(_timeScale); }
    static void SetTimeScale(float scale) { _timeScale = scale < 0.0f ? 0.0f : scale; }
    // True while FixedUpdate runs: deltaTime then reads the fixed step.
    static bool inFixedTimeStep() { return _inFixed; }

    // Driven by the runtime only.
    static void BeginFrame(double unscaledDelta, double realDelta);
    static void SetInFixedStep(bool on) { _inFixed = on; }
    static double FixedAccumulator() { return _fixedAccumulator; }
    static void ConsumeFixedStep() { _fixedAccumulator -= _fixedDelta; }
    static void ClampFixedAccumulator(double maxSteps);
    static void Reset();

private:
    static inline double _delta = 0.0;
    static inline double _unscaledDelta = 0.0;
    static inline double _time = 0.0;
    static inline double _unscaledTime = 0.0;
    static inline double _realtime = 0.0;
    static inline double _fixedDelta = 0.02;
    static inline double _fixedAccumulator = 0.0;
    static inline double _timeScale = 1.0;
    static inline std::int64_t _frameCount = 0;
    static inline bool _inFixed = false;
};

} // namespace Engine
