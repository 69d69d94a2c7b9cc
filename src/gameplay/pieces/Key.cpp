/*
 * Supplies the name under which the Key component reports its type.
 */
#include "gameplay/pieces/Key.h"

namespace Varnet::Gameplay {

std::string Key::TypeName() const {
    return "Key";
}

} // namespace Varnet::Gameplay
