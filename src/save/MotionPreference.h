#pragma once

namespace Varnet::Save {

// Whether the player asked for a still screen: no confetti, no shakes or punches, fades instead of
// flights. Gameplay timings never change with it. Kept in the preference store under
// PrefConsts::REDUCED_MOTION; without a stored choice it follows the system's setting.
class MotionPreference {
public:
    static bool Reduced();
    static void Write(bool reduced);
};

} // namespace Varnet::Save
