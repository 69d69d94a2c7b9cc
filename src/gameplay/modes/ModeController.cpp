#include "gameplay/modes/ModeController.h"

#include "platform/resources/PlayerPrefs.h"
#include "save/PrefConsts.h"

namespace Varnet::Gameplay {

void ModeController::Awake() {
    using Engine::PlayerPrefs;
    using Save::PrefConsts;

    if (OverrideMode) {
        PlayerPrefs::SetInt(PrefConsts::MODE, OverrideModeNo);
    } else if (!PlayerPrefs::HasKey(PrefConsts::MODE)) {
        // The launch counter is raised after this runs, so 0 means this is the very first launch.
        PlayerPrefs::SetInt(PrefConsts::MODE, PlayerPrefs::GetInt(PrefConsts::SESSION, 0) <= 0 ? 1 : 0);
    }

    switch (PlayerPrefs::GetInt(PrefConsts::MODE)) {
    case 0:
        MultiColorPiece = true;
        PieceOutline = false;
        break;
    case 1:
        MultiColorPiece = false;
        PieceOutline = true;
        break;
    default:
        break;
    }
}

std::string ModeController::TypeName() const {
    return "ModeController";
}

} // namespace Varnet::Gameplay
