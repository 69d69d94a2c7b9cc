/*
 * Keeps the switch in the player preferences as 1 or 0; a missing key or another number reads as
 * off.
 */
#include "save/TapToPlacePreference.h"

#include "platform/resources/PlayerPrefs.h"
#include "save/PrefConsts.h"

namespace Varnet::Save {

bool TapToPlacePreference::Enabled() {
    return Engine::PlayerPrefs::GetInt(PrefConsts::TAP_TO_PLACE, 0) == 1;
}

void TapToPlacePreference::Write(bool enabled) {
    Engine::PlayerPrefs::SetInt(PrefConsts::TAP_TO_PLACE, enabled ? 1 : 0);
}

} // namespace Varnet::Save
