/*
 * Turns elapsed time into eased progress, where 0 is the start value and 1 the end value. Evaluate
 * clamps the time, scales it to a fraction and picks the curve; the elastic curves also take the
 * raw time and duration, because their period is in the same unit. One overshoot parameter serves
 * as the amplitude of the elastic curves, the swing of the back curves and the number of flashes.
 */
#include "platform/tweens/Ease.h"

#include "platform/math/Mathf.h"

#include <cmath>

namespace Engine {

namespace {

constexpr float HalfPi = Mathf::PI * 0.5f;
constexpr float TwoPi = Mathf::PI * 2.0f;

// Four parabolas, each shifted to its own low point. They meet at 1: at u = 2 / 2.75 the second
// gives 0.25 + 0.75 and the third 0.0625 + 0.9375.
float BounceOut(float u) {
    constexpr float k = 7.5625f;
    constexpr float w = 2.75f;
    if (u < 1.0f / w) return k * u * u;
    if (u < 2.0f / w) {
        u -= 1.5f / w;
        return k * u * u + 0.75f;
    }
    if (u < 2.5f / w) {
        u -= 2.25f / w;
        return k * u * u + 0.9375f;
    }
    u -= 2.625f / w;
    return k * u * u + 0.984375f;
}

float BounceIn(float u) {
    // OutBounce turned round in both time and value, so it starts at 1 - BounceOut(1) = 0.
    return 1.0f - BounceOut(1.0f - u);
}

// Amplitudes below 1 cannot reach the end value, so they are raised to 1 and the phase is
// a quarter period; above 1 the phase makes the first swing start at 0.
float ElasticPhase(float& amplitude, float period) {
    // Written through the reference, so the callers scale their wave by the raised amplitude too.
    if (amplitude < 1.0f) {
        amplitude = 1.0f;
        return period / 4.0f;
    }
    // With amplitude 2, asin(0.5) is a twelfth of a turn, so the phase is period / 12.
    return period / TwoPi * std::asin(1.0f / amplitude);
}

float ElasticIn(float t, float d, float a, float p) {
    // The ends are returned exactly, since the wave only comes near 0 at the start: its envelope
    // there is still a / 1024.
    if (t <= 0.0f) return 0.0f;
    float u = t / d;
    if (u >= 1.0f) return 1.0f;
    // A period of 0 stands for 30% of the duration; it must be filled in before the phase is
    // worked out and before the division below.
    if (p == 0.0f) p = d * 0.3f;
    float s = ElasticPhase(a, p);
    u -= 1.0f;
    return -(a * std::exp2(10.0f * u) * std::sin((u * d - s) * TwoPi / p));
}

float ElasticOut(float t, float d, float a, float p) {
    if (t <= 0.0f) return 0.0f;
    float u = t / d;
    if (u >= 1.0f) return 1.0f;
    if (p == 0.0f) p = d * 0.3f;
    float s = ElasticPhase(a, p);
    // The wave fades around 1. At time 0 the phase makes a * sin equal -1, so the curve starts at
    // 0.
    return a * std::exp2(-10.0f * u) * std::sin((u * d - s) * TwoPi / p) + 1.0f;
}

float ElasticInOut(float t, float d, float a, float p) {
    if (t <= 0.0f) return 0.0f;
    float u = t / (d * 0.5f);
    if (u >= 2.0f) return 1.0f;
    if (p == 0.0f) p = d * (0.3f * 1.5f);
    float s = ElasticPhase(a, p);
    // u ran from 0 to 2 and now runs from -1 to 1, with the sign choosing the half. Both halves
    // give 0.5 where they meet.
    u -= 1.0f;
    if (u < 0.0f) return -0.5f * (a * std::exp2(10.0f * u) * std::sin((u * d - s) * TwoPi / p));
    return a * std::exp2(-10.0f * u) * std::sin((u * d - s) * TwoPi / p) * 0.5f + 1.0f;
}

float FlashCurve(float u, float overshoot) {
    // The fraction is cut off, so 3.7 means 3 flashes; anything below 1 counts as 1.
    int flashes = static_cast<int>(overshoot);
    if (flashes < 1) flashes = 1;
    float x = u * static_cast<float>(flashes);
    int segment = static_cast<int>(std::floor(x));
    // At u = 1 the floor is one past the last segment; holding it back makes w reach 1 there.
    if (segment >= flashes) segment = flashes - 1;
    float w = x - static_cast<float>(segment);
    // Even segments rise and odd ones fall, so 3 flashes end at 1 and 2 end at 0. With 3 flashes,
    // u = 0.5 gives x = 1.5, segment 1 and the value 0.5.
    return segment % 2 == 0 ? w : 1.0f - w;
}

} // namespace

float Ease::Evaluate(Ease ease, float elapsed, float duration, float overshoot, float period) {
    // Returns the final value at once, which also keeps the division by duration below from
    // dividing by zero.
    if (duration <= 0.0f) {
        // Only Flash can end away from 1.
        return ease == Flash ? FlashCurve(1.0f, overshoot) : 1.0f;
    }
    float t = Mathf::Clamp(elapsed, 0.0f, duration);
    float u = t / duration;
    const float s = overshoot;
    switch (ease) {
    case Linear:
        return u;
    case InSine:
        return 1.0f - std::cos(u * HalfPi);
    case OutSine:
        return std::sin(u * HalfPi);
    case InOutSine:
        return -0.5f * (std::cos(Mathf::PI * u) - 1.0f);
    case InQuad:
        return u * u;
    case OutQuad:
        return u * (2.0f - u);
    case InOutQuad:
        // The InOut curves play the In shape at double speed and half height, then the Out shape.
        // Here both formulas give 0.5 at u = 0.5.
        if (u < 0.5f) return 2.0f * u * u;
        return -0.5f * ((2.0f * u - 1.0f) * (2.0f * u - 3.0f) - 1.0f);
    case InCubic:
        return u * u * u;
    case OutCubic: {
        float v = u - 1.0f;
        return v * v * v + 1.0f;
    }
    case InOutCubic: {
        if (u < 0.5f) return 4.0f * u * u * u;
        // Runs from -1 to 0 over the second half, so the result goes from 0.5 * (-1 + 2) = 0.5 to
        // 1.
        float v = 2.0f * u - 2.0f;
        return 0.5f * (v * v * v + 2.0f);
    }
    case InQuart:
        return u * u * u * u;
    case OutQuart: {
        float v = u - 1.0f;
        // An even power loses the sign of v, hence the negation that the cubic and quintic curves
        // don't need.
        return -(v * v * v * v - 1.0f);
    }
    case InOutQuart: {
        if (u < 0.5f) return 8.0f * u * u * u * u;
        float v = 2.0f * u - 2.0f;
        return -0.5f * (v * v * v * v - 2.0f);
    }
    case InQuint:
        return u * u * u * u * u;
    case OutQuint: {
        float v = u - 1.0f;
        return v * v * v * v * v + 1.0f;
    }
    case InOutQuint: {
        if (u < 0.5f) return 16.0f * u * u * u * u * u;
        float v = 2.0f * u - 2.0f;
        return 0.5f * (v * v * v * v * v + 2.0f);
    }
    case InExpo:
        // The formula gives 1/1024 at u = 0, so the start is returned exactly; OutExpo does the
        // same for its end.
        return u <= 0.0f ? 0.0f : std::exp2(10.0f * (u - 1.0f));
    case OutExpo:
        return u >= 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * u);
    case InOutExpo:
        if (u <= 0.0f) return 0.0f;
        if (u >= 1.0f) return 1.0f;
        if (u < 0.5f) return 0.5f * std::exp2(10.0f * (2.0f * u - 1.0f));
        return 0.5f * (2.0f - std::exp2(-10.0f * (2.0f * u - 1.0f)));
    case InCirc:
        return -(std::sqrt(1.0f - u * u) - 1.0f);
    case OutCirc: {
        float v = u - 1.0f;
        return std::sqrt(1.0f - v * v);
    }
    case InOutCirc: {
        float v = 2.0f * u;
        if (v < 1.0f) return -0.5f * (std::sqrt(1.0f - v * v) - 1.0f);
        v -= 2.0f;
        return 0.5f * (std::sqrt(1.0f - v * v) + 1.0f);
    }
    case InElastic:
        return ElasticIn(t, duration, overshoot, period);
    case OutElastic:
        return ElasticOut(t, duration, overshoot, period);
    case InOutElastic:
        return ElasticInOut(t, duration, overshoot, period);
    case InBack:
        // Negative while u is below s / (s + 1), which is the pull back before the start. With s =
        // 1, u = 0.25 gives 0.0625 * -0.5 = -0.03125.
        return u * u * ((s + 1.0f) * u - s);
    case OutBack: {
        float v = u - 1.0f;
        return v * v * ((s + 1.0f) * v + s) + 1.0f;
    }
    case InOutBack: {
        float k = s * 1.525f;
        float v = 2.0f * u;
        if (v < 1.0f) return 0.5f * (v * v * ((k + 1.0f) * v - k));
        v -= 2.0f;
        return 0.5f * (v * v * ((k + 1.0f) * v + k) + 2.0f);
    }
    case InBounce:
        return BounceIn(u);
    case OutBounce:
        return BounceOut(u);
    case InOutBounce:
        if (u < 0.5f) return BounceIn(u * 2.0f) * 0.5f;
        return BounceOut(u * 2.0f - 1.0f) * 0.5f + 0.5f;
    case Flash:
        return FlashCurve(u, overshoot);
    }
    // A kind without a case moves linearly.
    return u;
}

const char* Ease::Name(Ease ease) {
    // Indexed by the numeric value of Kind, so the names must stay in the order of that enum.
    static constexpr const char* Names[KindCount] = {
        "Linear",    "InSine",     "OutSine",     "InOutSine",    "InQuad",    "OutQuad",    "InOutQuad",
        "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",      "OutQuart",  "InOutQuart", "InQuint",
        "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",      "InOutExpo", "InCirc",     "OutCirc",
        "InOutCirc", "InElastic",  "OutElastic",  "InOutElastic", "InBack",    "OutBack",    "InOutBack",
        "InBounce",  "OutBounce",  "InOutBounce", "Flash",
    };
    int index = static_cast<int>(static_cast<Kind>(ease));
    return index >= 0 && index < KindCount ? Names[index] : "Unknown";
}

} // namespace Engine
