#pragma once

#include "gameplay/Direction.h"
#include "gameplay/Edge.h"
#include "platform/Component.h"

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
