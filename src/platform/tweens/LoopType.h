#pragma once

namespace Engine {

// How a looping tween starts its next loop: from the start again, back the way it came, or
// from where the last loop ended (each loop adds the whole change once more).
enum class LoopType { Restart, Yoyo, Incremental };

} // namespace Engine
