#pragma once

namespace Varnet::Gameplay {

// Whether the Time-mode countdown runs.
enum class Timer { StartTimer = 0, StopTimer = 1 };

} // namespace Varnet::Gameplay
