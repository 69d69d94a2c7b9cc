#pragma once

namespace Varnet::Gameplay {

// The mode the levels are being played in.
enum class Mode { Relax = 0, Time = 1, Moves = 2 };

} // namespace Varnet::Gameplay
