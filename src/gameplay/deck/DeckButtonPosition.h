#pragma once

namespace Varnet::Gameplay {

// Where an arrow button sits around the tray; only Left and Right scroll it.
enum class DeckButtonPosition { Top = 0, Right = 1, Down = 2, Left = 3 };

} // namespace Varnet::Gameplay
