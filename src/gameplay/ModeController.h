#pragma once

#include "platform/Component.h"

#include <string>

namespace Varnet::Gameplay {

// The piece style of this install, published to the pieces as two flags. For now only the flags;
// choosing the style from the preferences comes with the mode display work.
class ModeController : public Engine::Component {
public:
    // Tabs keep their sprites, painted like the neighbour they point to.
    static inline bool MultiColorPiece = false;
    // The outline is drawn just above the body.
    static inline bool PieceOutline = false;

    std::string TypeName() const override;
};

} // namespace Varnet::Gameplay
