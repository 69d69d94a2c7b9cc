#pragma once

#include "platform/math/Vector3.h"
#include "platform/tweens/TweenCore.h"

#include <functional>
#include <vector>

namespace Engine {

// A punch: the value swings out to start + punch, back past the start by a shrinking amount,
// and so on, in n = max(2, floor(vibrato × duration)) segments that get longer as they get
// smaller; the last one ends exactly at the start value. Every segment is eased OutQuad,
// whatever ease the tween is given. The start value is read lazily like any tween's.
class PunchTweener : public TweenCore {
public:
    using Getter = std::function<Vector3()>;
    using Setter = std::function<void(Vector3)>;

    PunchTweener(Getter getter, Setter setter, Vector3 punch, double duration, int vibrato, float elasticity);

    int SegmentCount() const { return static_cast<int>(_targets.size()); }
    // End time of segment i, and its target as an offset from the start value.
    double SegmentEnd(int i) const { return _ends[static_cast<std::size_t>(i)]; }
    Vector3 SegmentTarget(int i) const { return _targets[static_cast<std::size_t>(i)]; }

protected:
    void Startup() override;
    void Render(std::int64_t fromLoop, double fromLocal, std::int64_t toLoop, double toLocal,
                Callbacks callbacks) override;

private:
    Getter _getter;
    Setter _setter;
    Vector3 _start{};
    std::vector<double> _ends;
    std::vector<Vector3> _targets;
};

} // namespace Engine
