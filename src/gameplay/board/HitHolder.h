#pragma once

#include "platform/physics/Physics2D.h"

namespace Varnet::Gameplay {

// One corner probe under a dragged piece and how far the hit object is from the piece.
class HitHolder {
public:
    Engine::RaycastHit2D RaycastHit2D;
    float Distance = 0.0f;
};

} // namespace Varnet::Gameplay
