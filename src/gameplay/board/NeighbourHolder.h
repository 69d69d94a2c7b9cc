#pragma once

#include "gameplay/board/NeighbourType.h"
#include "platform/core/Ref.h"

namespace Varnet::Gameplay {

class BoardHolder;

// A candidate landing cell next to an occupied one.
class NeighbourHolder {
public:
    Gameplay::NeighbourType NeighbourType = Gameplay::NeighbourType::Up;
    Engine::Ref<BoardHolder> Holder;
    float Distance = 0.0f;
};

} // namespace Varnet::Gameplay
