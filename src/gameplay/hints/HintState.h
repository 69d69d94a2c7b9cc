#pragma once

namespace Varnet::Gameplay {

// Whether the whole-picture hint is on screen.
enum class HintState { Shown = 0, Hidden = 1 };

} // namespace Varnet::Gameplay
