#pragma once

#include "platform/tweens/RotateMode.h"
#include "platform/tweens/Tweener.h"

namespace Engine {

// A rotation in degrees. In Fast mode an absolute end angle is reached the shorter way round,
// so turning from 350 to 10 moves by +20, not −340.
class AngleTweener : public Tweener<float> {
public:
    AngleTweener(Getter getter, Setter setter, float endDegrees, double duration, RotateMode mode);

protected:
    void Startup() override;

private:
    RotateMode _mode;
};

} // namespace Engine
