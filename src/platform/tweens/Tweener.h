#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/tweens/TweenCore.h"

#include <functional>
#include <utility>

namespace Engine {

// A tween of one value (float, Vector2, Vector3 or Color) reached through a getter and a setter.
// The start value is read on the first update after the delay, so a tween that waits (or sits
// later in a sequence) starts from wherever the value is by then.
template <typename T> class Tweener : public TweenCore {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    Tweener(Getter getter, Setter setter, T endValue, double duration)
        : TweenCore(duration), _getter(std::move(getter)), _setter(std::move(setter)), _endValue(endValue) {}

    T StartValue() const { return _start; }
    T EndValue() const { return _end; }

protected:
    void Startup() override {
        _start = _getter();
        _end = Relative ? _start + _endValue : _endValue;
        _change = _end - _start;
    }

    void Render(std::int64_t, double, std::int64_t toLoop, double toLocal, Callbacks) override {
        float progress = Progress(toLoop, toLocal);
        // Each incremental loop adds the whole change once more.
        if (Loop == LoopType::Incremental) progress += static_cast<float>(toLoop);
        _setter(_start + _change * progress);
    }

    Getter _getter;
    Setter _setter;
    T _endValue;
    T _start{};
    T _end{};
    T _change{};
};

extern template class Tweener<float>;
extern template class Tweener<Vector2>;
extern template class Tweener<Vector3>;
extern template class Tweener<Color>;

} // namespace Engine
