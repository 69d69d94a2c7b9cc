#pragma once

namespace Varnet::Save {

// Whether a tap lifts a piece and a second tap drops it (off unless the player turns it on in
// the settings). Kept in the preference store under PrefConsts::TAP_TO_PLACE.
class TapToPlacePreference {
public:
    static bool Enabled();
    static void Write(bool enabled);
};

} // namespace Varnet::Save
