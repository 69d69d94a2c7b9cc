/*
 * Advances the clock's shared static values once per frame, with scaled and unscaled time kept
 * side by side. Scaled time also fills the accumulator that fixed steps are drawn from.
 */
#include "platform/core/Time.h"

namespace Engine {

void Time::BeginFrame(double unscaledDelta, double realDelta) {
    if (unscaledDelta < 0.0) unscaledDelta = 0.0;
    ++_frameCount;
    _unscaledDelta = unscaledDelta;
    _delta = unscaledDelta * _timeScale;
    _unscaledTime += unscaledDelta;
    _time += _delta;
    _realtime += realDelta;
    _fixedAccumulator += _delta;
}

void Time::ClampFixedAccumulator(double maxSteps) {
    // With a step of 0.02 and maxSteps 5, at most 0.1 s of backlog survives.
    if (_fixedAccumulator > maxSteps * _fixedDelta) _fixedAccumulator = maxSteps * _fixedDelta;
}

void Time::Reset() {
    _delta = _unscaledDelta = _time = _unscaledTime = _realtime = 0.0;
    _fixedDelta = 0.02;
    _fixedAccumulator = 0.0;
    _timeScale = 1.0;
    _frameCount = 0;
    _inFixed = false;
}

} // namespace Engine
