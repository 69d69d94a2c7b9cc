/*
 * Supplies the type name of the component that carries the selection events.
 */
#include "gameplay/Selector.h"

namespace Varnet::Gameplay {

std::string Selector::TypeName() const {
    return "Selector";
}

} // namespace Varnet::Gameplay
