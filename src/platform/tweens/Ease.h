#pragma once

#include <cstdint>

namespace Engine {

// An easing curve, used like an enum (`Ease::OutQuad`) that also carries its evaluation.
// Evaluate maps elapsed time to eased progress: 0 at the start, 1 at the end (Back and Elastic
// overshoot on the way). Overshoot is Back's overshoot, Elastic's amplitude and Flash's number of
// flashes; period is Elastic's period in seconds (0 = 0.3 of the duration).
class Ease {
public:
    enum Kind : std::uint8_t {
        Linear,
        InSine,
        OutSine,
        InOutSine,
        InQuad,
        OutQuad,
        InOutQuad,
        InCubic,
        OutCubic,
        InOutCubic,
        InQuart,
        OutQuart,
        InOutQuart,
        InQuint,
        OutQuint,
        InOutQuint,
        InExpo,
        OutExpo,
        InOutExpo,
        InCirc,
        OutCirc,
        InOutCirc,
        InElastic,
        OutElastic,
        InOutElastic,
        InBack,
        OutBack,
        InOutBack,
        InBounce,
        OutBounce,
        InOutBounce,
        // Rises and falls `overshoot` times (cast to int, at least once) at constant speed; an odd
        // count ends at the end value, an even one back at the start. Period is not used.
        Flash,
    };
    static constexpr int KindCount = Flash + 1;
    static constexpr float DefaultOvershoot = 1.70158f;

    constexpr Ease(Kind kind = OutQuad) : _kind(kind) {} // NOLINT: reads as the enum it wraps
    constexpr operator Kind() const { return _kind; }    // NOLINT: switch and compare like an enum

    // Pure: elapsed is clamped to [0, duration]; a duration of 0 or less reads as finished.
    static float Evaluate(Ease ease, float elapsed, float duration, float overshoot = DefaultOvershoot,
                          float period = 0.0f);
    static const char* Name(Ease ease);

private:
    Kind _kind;
};

} // namespace Engine
