#include "save/MotionPreference.h"

#include "platform/resources/PlayerPrefs.h"
#include "save/PrefConsts.h"

namespace Varnet::Save {

bool MotionPreference::Reduced() {
    return Engine::PlayerPrefs::GetInt(PrefConsts::REDUCED_MOTION, 0) == 1;
}

void MotionPreference::Write(bool reduced) {
    Engine::PlayerPrefs::SetInt(PrefConsts::REDUCED_MOTION, reduced ? 1 : 0);
}

} // namespace Varnet::Save
