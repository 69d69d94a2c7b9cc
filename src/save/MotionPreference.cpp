#include "save/MotionPreference.h"

#include "platform/core/Application.h"
#include "platform/resources/PlayerPrefs.h"
#include "save/PrefConsts.h"

namespace Varnet::Save {

bool MotionPreference::Reduced() {
    // The player's own choice, once made, wins over whatever the system says later.
    if (Engine::PlayerPrefs::HasKey(PrefConsts::REDUCED_MOTION))
        return Engine::PlayerPrefs::GetInt(PrefConsts::REDUCED_MOTION, 0) == 1;
    return Engine::Application::SystemReducedMotion().value_or(false);
}

void MotionPreference::Write(bool reduced) {
    Engine::PlayerPrefs::SetInt(PrefConsts::REDUCED_MOTION, reduced ? 1 : 0);
}

} // namespace Varnet::Save
