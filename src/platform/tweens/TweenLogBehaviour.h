#pragma once

namespace Engine {

// What the tween engine writes to the log: ErrorsOnly drops its warnings (misuse such as adding
// to a sequence that already runs); Verbose also notes tweens that ended because their target
// was destroyed.
enum class TweenLogBehaviour { ErrorsOnly, Default, Verbose };

} // namespace Engine
