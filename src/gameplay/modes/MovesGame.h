#pragma once

namespace Varnet::Gameplay {

// Whether Moves mode is watching its budget.
enum class MovesGame { Stop = 0, Start = 1 };

} // namespace Varnet::Gameplay
