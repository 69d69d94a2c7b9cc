#pragma once

#include "gameplay/board/Direction.h"
#include "gameplay/board/Edge.h"
#include "platform/core/Component.h"

#include <string>

namespace Varnet::Gameplay {

// Marks a tab child of a piece template with its side and edge kind. Scene data only: nothing
// reads it at run time.
class Key : public Engine::Component {
public:
    ::Direction Direction = ::Direction::Up;
    ::Edge Edge = ::Edge::Key;

    std::string TypeName() const override;
};

} // namespace Varnet::Gameplay
