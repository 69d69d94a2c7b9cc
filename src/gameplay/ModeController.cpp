/*
 * Supplies the type name of the component that carries the piece style flags.
 */
#include "gameplay/ModeController.h"

namespace Varnet::Gameplay {

std::string ModeController::TypeName() const {
    return "ModeController";
}

} // namespace Varnet::Gameplay
