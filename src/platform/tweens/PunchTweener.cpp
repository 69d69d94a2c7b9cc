/*
 * Plays a punch, a swing around a start value that dies away to nothing, from a table worked out
 * in advance. The constructor turns vibrato, duration and elasticity into two parallel arrays,
 * segment end times and target offsets. Startup reads the start value, which Render needs before
 * it can add an offset to it. Render then finds the segment holding the current time and blends
 * from the previous target to that segment's own.
 */
#include "platform/tweens/PunchTweener.h"

#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace Engine {

PunchTweener::PunchTweener(Getter getter, Setter setter, Vector3 punch, double duration, int vibrato,
                           float elasticity)
    : TweenCore(duration), _getter(std::move(getter)), _setter(std::move(setter)) {
    // The tolerance keeps a product such as 10 × 0.7 s, which lands a hair under 7 in binary,
    // at the 7 segments the numbers say.
    double product = static_cast<double>(vibrato) * Duration;
    int n = std::max(2, static_cast<int>(std::floor(product + 1e-4)));
    float e = Mathf::Clamp01(elasticity);
    float length = punch.Magnitude();
    Vector3 direction = length > 0.0f ? punch / length : Vector3::Zero();

    _ends.reserve(static_cast<std::size_t>(n));
    _targets.reserve(static_cast<std::size_t>(n));
    // Segment i lasts (i + 1) / (1 + 2 + ... + n) of the duration, and this is twice that sum.
    // With n = 4 over 1 s the segments last 0.1, 0.2, 0.3 and 0.4 s.
    const double weights = static_cast<double>(n) * static_cast<double>(n + 1);
    double end = 0.0;
    for (int i = 0; i < n; ++i) {
        end += Duration * 2.0 * static_cast<double>(i + 1) / weights;
        // The last end is pinned to Duration so that rounding in the running sum cannot move it.
        _ends.push_back(i == n - 1 ? Duration : end);
        // Reach falls linearly: for n = 4 and a punch of length 1 the targets are 1, -0.75 × e,
        // 0.5 and 0. At elasticity 0 the odd swings stop at the start value instead of passing it.
        float reach = length * (1.0f - static_cast<float>(i) / static_cast<float>(n));
        Vector3 target;
        if (i == n - 1) {
            target = Vector3::Zero();
        } else if (i == 0) {
            target = punch;
        } else if (i % 2 == 1) {
            target = -direction * (reach * e);
        } else {
            target = direction * reach;
        }
        _targets.push_back(target);
    }
}

void PunchTweener::Startup() {
    _start = _getter();
}

void PunchTweener::Render(std::int64_t, double, std::int64_t toLoop, double toLocal, Callbacks) {
    double t = toLocal;
    // Odd yoyo loops read the same table backwards.
    if (Loop == LoopType::Yoyo && toLoop % 2 != 0) t = Duration - t;
    std::size_t i = 0;
    while (i + 1 < _ends.size() && t > _ends[i])
        ++i;
    const double segmentStart = i == 0 ? 0.0 : _ends[i - 1];
    const double segmentLength = _ends[i] - segmentStart;
    float w = segmentLength > 0.0 ? static_cast<float>((t - segmentStart) / segmentLength) : 1.0f;
    w = Mathf::Clamp01(w);
    float eased = w * (2.0f - w);
    // The first segment leaves from offset zero, the start value itself.
    Vector3 from = i == 0 ? Vector3::Zero() : _targets[i - 1];
    _setter(_start + from + (_targets[i] - from) * eased);
}

} // namespace Engine
