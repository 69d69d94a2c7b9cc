/*
 * Raises the saved session number by one, stopping at the int limit instead of wrapping, and
 * stores it before GameStart listeners hear it.
 */
#include "services/SessionTracker.h"

#include "platform/math/Saturating.h"
#include "platform/resources/PlayerPrefs.h"
#include "save/PrefConsts.h"

namespace Varnet::Services {

void SessionTracker::Start() {
    if (_Counted) return;
    _Counted = true;
    const int session = Engine::Saturating::Add(Engine::PlayerPrefs::GetInt(Save::PrefConsts::SESSION, 0), 1);
    Engine::PlayerPrefs::SetInt(Save::PrefConsts::SESSION, session);
    GameStart.Raise(session);
}

} // namespace Varnet::Services
