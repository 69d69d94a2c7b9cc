/*
 * Adjusts the end of a rotation once its start is known.
 */
#include "platform/tweens/AngleTweener.h"

#include "platform/math/Mathf.h"

namespace Engine {

AngleTweener::AngleTweener(Getter getter, Setter setter, float endDegrees, double duration, RotateMode mode)
    : Tweener<float>(std::move(getter), std::move(setter), endDegrees, duration), _mode(mode) {}

void AngleTweener::Startup() {
    Tweener<float>::Startup();
    if (_mode == RotateMode::Fast && !Relative) {
        // Needs _start, so the base runs first. From 10 to 350 the difference is -20 and _end
        // becomes -10.
        _end = _start + Mathf::DeltaAngle(_start, _endValue);
        _change = _end - _start;
    }
}

} // namespace Engine
