#pragma once

#include "platform/core/Component.h"
#include "platform/core/SceneStatic.h"

#include <string>

namespace Varnet::Gameplay {

// The piece style of this install, chosen once when the component is created and kept in the
// preference "Mode", published to the pieces as two flags. A fresh install gets style 1, one that
// has started before the choice existed gets style 0; the stored value never changes afterwards.
//
//   style 0: MultiColorPiece on, PieceOutline off
//   style 1: MultiColorPiece off, PieceOutline on
//   any other stored value leaves both flags as they are.
class ModeController : public Engine::Component {
public:
    // Tabs keep their sprites, painted like the neighbour they point to.
    static inline Engine::SceneStatic<bool> MultiColorPiece = false;
    // The outline is drawn just above the body.
    static inline Engine::SceneStatic<bool> PieceOutline = false;

    // Set in the scene (before the object is activated) to force a style.
    bool OverrideMode = false;
    int OverrideModeNo = 0;

    void Awake() override;
    std::string TypeName() const override;
};

} // namespace Varnet::Gameplay
