#include "gameplay/modes/MovesMode.h"

namespace Varnet::Gameplay {

std::string MovesMode::TypeName() const {
    return "MovesMode";
}

} // namespace Varnet::Gameplay
